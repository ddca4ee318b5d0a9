#pragma once

#include <QString>
#include <QWidget>

// Plain text in at most a given number of lines (one unless set), the last
// ending in "…" when the text does not fit, never cut through a character.
// The whole text is its tooltip while it is elided.
class ElidedLabel : public QWidget
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return text_; }
    void setMaxLines(int lines);
    // The text as it is drawn at the current width, lines joined by "\n".
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return maxLines_ > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshToolTip();
    QStringList linesAt(int width) const;

    QString text_;
    int maxLines_ = 1;
};
