#pragma once

#include <QWidget>

// The narrow layout's side drawer: a panel along the left edge of the page
// over a dimmed scrim; a click on the scrim or Escape closes it.
class ConversationDrawer : public QWidget
{
    Q_OBJECT
public:
    explicit ConversationDrawer(QWidget *page);

    void setPanel(QWidget *panel);
    QWidget *panel() const { return panel_; }
    void open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QWidget *panel_ = nullptr;
};
