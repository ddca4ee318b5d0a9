#pragma once

#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QToolButton;

// The text entry under the open conversation: grows from one to five lines,
// Enter sends, Shift+Enter starts a new line. It hands over the trimmed text
// and empties itself; while a turn runs it can neither be edited nor send.
class MessageComposer : public QWidget
{
    Q_OBJECT
public:
    explicit MessageComposer(std::function<void(const QString &)> onSend, QWidget *parent = nullptr);

    void setSendingEnabled(bool enabled);
    bool sendingEnabled() const { return enabled_; }
    bool hasText() const { return hasText_; }
    bool canSend() const { return enabled_ && hasText_; }

    QString text() const;
    // The text with the cursor after its last character.
    void setText(const QString &text);
    void clear();
    void focusField();
    void send();

    QPlainTextEdit *field() const { return field_; }
    QToolButton *sendButton() const { return sendButton_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void onTextChanged();
    void fitHeight();
    void restyle();

    std::function<void(const QString &)> onSend_;
    QPlainTextEdit *field_;
    QToolButton *sendButton_;
    bool enabled_ = true;
    bool hasText_ = false;
    bool hasFocus_ = false;
};
