#pragma once

#include <QAbstractButton>

// A tab chip of the Tie Ban view: a pill with its label. Selected, it has
// accent text of weight 600, an accent border and a faint accent fill;
// otherwise secondary text in an outline.
class TiebanChip : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TiebanChip(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
