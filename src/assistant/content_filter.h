#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class BackendClient;
class Clock;

struct FilterVerdict
{
    bool hit = false;
    QStringList words;
    QString source;  // "server" or "local"
};

// The answer of "/moderation/check": the reply object, or the failure text.
struct ModerationReply
{
    std::optional<Json> object;
    QString error;
};

// Keeps questions and answers within what may be discussed. A question is
// judged by the server; only when the server cannot answer does the local
// input word list decide. Answers are matched against the local output list.
// The lists come from "/moderation/words" and are trusted for 12 hours after
// a load, also one that brought no words.
class ContentFilter : public QObject
{
    Q_OBJECT
public:
    ContentFilter(BackendClient &backend, Clock &clock, QObject *parent = nullptr);

    // Waits at most 3 s for the word lists before asking the server. `done`
    // runs only while `context` lives.
    void checkInput(const QString &text, const std::optional<QString> &sessionId, QObject *context,
                    std::function<void(const FilterVerdict &)> done);
    bool outputHasBannedWord(const QString &text) const;
    // The length of the longest output word; 0 without a list.
    qsizetype longestOutputWord() const;
    // The listed input words the text contains, in list order, at most 20.
    QStringList matchInputWords(const QString &text) const;
    bool hasWordLists() const;
    // Tells the server about a blocked answer; a failure is only logged.
    void reportOutput(const QString &text, const std::optional<QString> &sessionId);

    // action "block" or "replace", direction "input" or "output".
    void moderationCheck(const QString &action, const QString &direction, const std::optional<QString> &sessionId,
                         const QString &text, QObject *context, std::function<void(const ModerationReply &)> done);

private:
    bool listsFresh() const;
    void ensureWordLists(std::function<void()> ready);
    void loadWordLists();
    void endLoad();
    void judge(const QString &text, const std::optional<QString> &sessionId, QObject *context,
               std::function<void(const FilterVerdict &)> done);

    BackendClient &backend_;
    Clock &clock_;
    QStringList inputWords_;
    QStringList outputWords_;
    std::optional<QDateTime> loadedAt_;
    bool loading_ = false;
    std::vector<std::function<void()>> loadWaiters_;
};
