#pragma once

#include <QPushButton>
#include <QVariantAnimation>

// A push button that shows a small spinning ring in place of its text while
// busy. A busy button is also disabled.
class BusyButton : public QPushButton
{
    Q_OBJECT
public:
    // ringSize and stroke in device-independent pixels.
    BusyButton(const QString &text, int ringSize, int stroke, QWidget *parent = nullptr);

    bool isBusy() const { return busy_; }
    // The text shown when not busy.
    QString label() const { return label_; }
    void setLabel(const QString &text);
    void setBusy(bool busy);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    int ringSize_;
    int stroke_;
    bool busy_ = false;
    QVariantAnimation spin_;
};
