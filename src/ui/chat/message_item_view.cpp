/*
 * Adapts ChatMessageView to the MessageItemView interface: a wrapper without margins holds the
 * view and forwards streamed text to it, and a factory builds one wrapper per entry.
 */
#include "ui/chat/message_item_view.h"

#include <QVBoxLayout>

namespace {

class ChatMessageItemView : public MessageItemView
{
public:
    ChatMessageItemView(const ChatMessageInputs &item, const AuthProvider &auth, const Clock &clock, QWidget *parent)
        : MessageItemView(parent), view_(new ChatMessageView(item, auth, clock, this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }

    void setStreamedText(const QString &text) override { view_->setStreamedText(text); }

private:
    ChatMessageView *view_;
};

}  // namespace

MessageViewFactory chatMessageViews(const AuthProvider &auth, const Clock &clock)
{
    // Both services are captured by reference, so they must outlive the returned factory and its
    // copies.
    return [&auth, &clock](const ChatMessageInputs &item, QWidget *parent) -> MessageItemView * {
        return new ChatMessageItemView(item, auth, clock, parent);
    };
}
