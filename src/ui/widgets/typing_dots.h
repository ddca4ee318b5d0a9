#pragma once

#include <QVariantAnimation>
#include <QWidget>

// The scale of dot `index` (0, 1, 2) at animation value v in [0, 1): the dots
// pulse in turn between 0.5 and 1.0, a third of a period apart.
double dotScale(double v, int index);

// Three pulsing dots shown while an answer is awaited.
class TypingDots : public QWidget
{
    Q_OBJECT
public:
    explicit TypingDots(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation animation_;
};
