#pragma once

#include <QWidget>

// A text in at most `lines` lines, wrapped anywhere (links have no spaces),
// its font scaled down until it fits the width.
class FittedText : public QWidget
{
    Q_OBJECT
public:
    FittedText(const QString &text, int pixelSize, int weight, const QColor &color, int lines, QWidget *parent);

    QString text() const { return text_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont fontAt(int pixelSize) const;

    QString text_;
    int pixelSize_;
    int weight_;
    QColor color_;
    int lines_;
};
