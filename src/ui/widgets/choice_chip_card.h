#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <optional>

class QLabel;
class QToolButton;

struct ChoiceItem
{
    QString label;
    QString description;
    QString selection = {};  // what follows the prefix once chosen; the label when empty
};

// A titled card with one chip per item; the chosen item's description shows
// below the chips, the hint while none is chosen. Choosing the chosen chip
// again clears the choice.
class ChoiceChipCard : public QFrame
{
    Q_OBJECT
public:
    ChoiceChipCard(const QString &title, const QString &hint, const QString &selectionPrefix,
                   QList<ChoiceItem> items, QWidget *parent = nullptr);

    std::optional<int> selectedIndex() const { return selected_; }
    void choose(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QList<ChoiceItem> items_;
    QString selectionPrefix_;
    std::optional<int> selected_;
    QList<QToolButton *> chips_;
    QLabel *hint_;
    QFrame *divider_;
    QLabel *selection_;
    QLabel *description_;
};
