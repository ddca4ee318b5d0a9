#pragma once

#include "data/store/chat_records.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AuthProvider;
struct AppTheme;
class ChartViewStates;
class Clock;
class LightMarkdownView;
class QLabel;

// What the message list hands one entry.
struct ChatMessageInputs
{
    ChatMessage message{};
    std::optional<QString> streamedText{};  // given for the reply being streamed
    std::function<void()> onRetry{};        // the last message of the list only
    std::function<void()> onReport{};       // assistant replies with text only
    bool reported = false;
    ChartViewStates *chartStates = nullptr;  // where the chart views keep what the user chose
};

// One entry of the chat: the user's question in a plain bubble on the right,
// or the assistant's reply on the left with its label, report control,
// charts, tool steps (administrators only), text, retry button and footer.
class ChatMessageView : public QWidget
{
    Q_OBJECT
public:
    ChatMessageView(ChatMessageInputs inputs, const AuthProvider &auth, const Clock &clock,
                    QWidget *parent = nullptr);

    // A new piece of the streamed reply: redraws the reply text only.
    void setStreamedText(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    bool streaming() const;
    QString shownText() const;
    QWidget *buildUser();
    QWidget *buildAssistant();
    // None when the message has neither a time nor a token count.
    QLabel *footerLabel(const AppTheme &theme, QWidget *parent) const;

    ChatMessageInputs inputs_;
    const AuthProvider &auth_;
    const Clock &clock_;
    QPointer<QWidget> bubble_;
    LightMarkdownView *streamingView_ = nullptr;
    bool rebuilding_ = false;
    bool administrator_ = false;
};
