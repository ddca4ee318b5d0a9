#pragma once

#include "data/store/chat_records.h"

#include <QWidget>

#include <functional>
#include <optional>

// What the message list hands the view of one entry.
struct MessageItem
{
    ChatMessage message;
    std::optional<QString> streamedText;  // set for the reply in flight
    bool reported = false;
    std::function<void()> onRetry;   // the last entry only
    std::function<void()> onReport;  // finished assistant replies with content
};

// The view of one entry of the message list. The reply in flight is told
// each new text; every other view is built once per change of the list.
class MessageItemView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void setStreamedText(const QString &text) = 0;
};

using MessageViewFactory = std::function<MessageItemView *(const MessageItem &item, QWidget *parent)>;
