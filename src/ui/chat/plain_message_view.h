#pragma once

#include "ui/chat/message_item_view.h"

class QLabel;

// A message as a bubble of plain text: the user's on the right in the accent
// colour, the assistant's on the left, with the report and retry controls.
class PlainMessageView : public MessageItemView
{
    Q_OBJECT
public:
    PlainMessageView(const MessageItem &item, QWidget *parent);

    void setStreamedText(const QString &text) override;

    static MessageViewFactory factory();

private:
    QLabel *text_;
};
