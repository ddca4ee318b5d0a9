#pragma once

#include <QCheckBox>

// A check box drawn by hand so that it reads in both themes: an outlined
// square when clear, the accent fill with a tick when ticked. Colours come
// from the palette when it paints.
class TickBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TickBox(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};
