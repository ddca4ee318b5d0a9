#pragma once

#include "ui/charts/common/chart_card.h"

#include <QAbstractButton>

#include <functional>

class ChartLabel;

// A pill that switches something on or off. It keeps no state of its own:
// a tap calls the owner's action, and the owner passes the new state back.
// The tab look serves a row of tabs: accent colours and a larger label.
class ToggleChip : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Look { toggle, tab };

    ToggleChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr,
               Look look = Look::toggle);

    bool selected() const { return selected_; }
    void setSelected(bool selected);

    // The colours and label weight of the state shown now.
    QColor fillColour() const;
    QColor borderColour() const;
    QColor labelColour() const;
    int labelWeight() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal labelSize() const;
    QSize padding() const;

    bool selected_;
    Look look_;
};

// A label and its value side by side in a faint rounded box, as wide as they are.
class LabelValueChip : public ChartCard
{
    Q_OBJECT
public:
    LabelValueChip(const QString &label, const QString &value, QWidget *parent = nullptr);

    QString label() const;
    QString value() const;

private:
    ChartLabel *label_;
    ChartLabel *value_;
};

// A named note in a box at most 220 pixels wide: the name, and below it the
// meaning when there is one, wrapping inside the width limit.
class NoteChip : public ChartCard
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 220;

    NoteChip(const QString &name, const QString &meaning, QWidget *parent = nullptr);

    QString name() const;
    // Null when the meaning is empty.
    ChartLabel *meaningLabel() const { return meaning_; }

private:
    ChartLabel *name_;
    ChartLabel *meaning_ = nullptr;
};
