#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class BackendClient;
class ChatProvider;
class Clock;
class HttpTransport;
class ModelConfigService;

// Gives a new conversation a short title from its first exchange, asked of
// the light model. Never in the way of the conversation: every failure is
// logged and the temporary title stays.
class AutoTitle : public QObject
{
    Q_OBJECT
public:
    // The names of the tools the engine's last turn called.
    using TurnToolNames = std::function<QStringList()>;

    AutoTitle(HttpTransport &transport, Clock &clock, BackendClient &backend, const ModelConfigService &modelConfig,
              ChatProvider &chats, TurnToolNames turnToolNames, QObject *parent = nullptr);

    void generateAutoTitle(const QString &sessionId, const QString &question, const QString &answer);
    // Hands over the title, or none. `done` runs only while `context` lives.
    void generateTitle(const QString &answer, const QString &question, const QStringList &toolNames,
                       QObject *context, std::function<void(std::optional<QString>)> done);

private:
    HttpTransport &transport_;
    Clock &clock_;
    BackendClient &backend_;
    const ModelConfigService &modelConfig_;
    ChatProvider &chats_;
    TurnToolNames turnToolNames_;
};

// Runs of whitespace become one space; trimmed; the first `limit` characters.
QString collapseWhitespace(const QString &text, qsizetype limit);
// The display names of the chart systems behind the tools, first seen first.
QStringList titleSystems(const QStringList &toolNames, bool chineseMode);
QString titleSystemPrompt(const QStringList &systems, bool chineseMode);
// The model's reply made into a title: fences, quotes and book-title brackets
// around it removed, whitespace collapsed, length capped. None when nothing
// is left.
std::optional<QString> cleanTitle(const QString &raw, bool chineseMode);
