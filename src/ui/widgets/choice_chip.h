#pragma once

#include <QAbstractButton>

// A checkable chip: a rounded outline when off, filled with the accent when
// on. Colours come from the palette at paint time.
class ChoiceChip : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ChoiceChip(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// An on/off switch: a rounded track with a round thumb, accent-filled when on.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
