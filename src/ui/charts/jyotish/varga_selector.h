#pragma once

#include <QAbstractButton>
#include <QScrollArea>
#include <QStringList>

#include <functional>

// The chips of the selector for the chart's D-keys (numeric order): "D1",
// "D9", "D10" and "D2" where present, and "More" for the sheet once there are
// more than four D-keys. Without "More" every D-key gets a chip, quick keys
// first and the others in numeric order, so that none is out of reach.
struct VargaChips
{
    QStringList keys;
    bool more = false;
};
VargaChips vargaChips(const QStringList &dKeys);

// One chip: selected, it is filled with the accent's container and framed
// by the accent; otherwise only framed, its text muted.
class VargaChip : public QAbstractButton
{
    Q_OBJECT
public:
    VargaChip(const QString &text, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool selected_ = false;
};

// The row of chips, scrolling sideways (a sideways wheel or Shift with the
// wheel scrolls it).
class VargaSelector : public QScrollArea
{
    Q_OBJECT
public:
    // `labels` has one text per key of `chips`; `more` is the "More" chip's text.
    VargaSelector(const VargaChips &chips, const QStringList &labels, const QString &more, QWidget *parent = nullptr);

    void setSelected(const QString &key);
    QList<VargaChip *> chips() const { return chips_; }
    VargaChip *moreChip() const { return more_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void chosen(const QString &key);
    void moreRequested();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    QStringList keys_;
    QList<VargaChip *> chips_;
    VargaChip *more_ = nullptr;
};
