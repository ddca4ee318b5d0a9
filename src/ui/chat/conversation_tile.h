#pragma once

#include "data/store/chat_records.h"

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

// One row of the conversation list: title, time and a menu with rename and
// delete. A click opens the conversation; a right-click offers the menu.
class ConversationTile : public QWidget
{
    Q_OBJECT
public:
    struct Callbacks
    {
        std::function<void()> open;
        std::function<void()> rename;
        std::function<void()> remove;
    };

    ConversationTile(const ChatSession &session, bool selected, const QString &timeLabel, Callbacks callbacks,
                     QWidget *parent);

    const QString &sessionId() const { return sessionId_; }
    bool isSelected() const { return selected_; }
    QToolButton *menuButton() const { return menuButton_; }
    // The entries of the row menu, in order: "rename", "delete".
    void choose(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showMenu(const QPoint &globalPos);
    void applyColours();

    QString sessionId_;
    bool selected_;
    bool hovered_ = false;
    Callbacks callbacks_;
    QToolButton *menuButton_;
    QLabel *title_ = nullptr;
    QLabel *time_ = nullptr;
    QString fullTitle_;
    QVariantAnimation fade_;
};
