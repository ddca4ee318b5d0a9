#pragma once

#include <QBrush>
#include <QColor>
#include <QWidget>

// A box that paints a rounded fill and an optional 1-pixel border behind
// whatever layout it holds.
class RoundedBox : public QWidget
{
    Q_OBJECT
public:
    RoundedBox(QBrush fill, QColor border, qreal radius, QWidget *parent = nullptr);

    void setBorder(QColor border);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QBrush fill_;
    QColor border_;
    qreal radius_;
};
