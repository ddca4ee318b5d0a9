#pragma once

#include <QWidget>

// The application icon in a 74 × 74 square with rounded corners, lit by a
// soft glow of the accent colour.
class LogoBadge : public QWidget
{
    Q_OBJECT
public:
    explicit LogoBadge(QWidget *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
