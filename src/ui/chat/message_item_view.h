#pragma once

#include "ui/chat/chat_message_view.h"

#include <functional>

class AuthProvider;
class Clock;

// The view of one entry of the message list. The reply in flight is told
// each new text; every other view is built once per change of the list.
class MessageItemView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void setStreamedText(const QString &text) = 0;
};

using MessageViewFactory = std::function<MessageItemView *(const ChatMessageInputs &item, QWidget *parent)>;

// Entries drawn by ChatMessageView.
MessageViewFactory chatMessageViews(const AuthProvider &auth, const Clock &clock);
