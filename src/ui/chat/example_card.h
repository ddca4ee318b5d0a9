#pragma once

#include <QAbstractButton>

// One example question on the welcome view: a rounded, tinted card with the
// question in at most two lines, cut with an ellipsis.
class ExampleCard : public QAbstractButton
{
    Q_OBJECT
public:
    ExampleCard(const QString &question, QWidget *parent);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The lines of the question laid out in width, at most two, the last one
    // ellipsised when the text goes on.
    QStringList linesFor(int width) const;

    bool hovered_ = false;
};
