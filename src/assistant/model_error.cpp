/*
 * Reads the text of a failed model request by its HTTP status where it starts with one, and by
 * phrases of the transport only where it does not. The retry decision and the user's text share
 * the status reader and both phrase lists, so a phrase added to a list changes both answers.
 */
#include "assistant/model_error.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

const QStringList droppedPhrases = {QStringLiteral("Connection closed"), QStringLiteral("Connection reset")};

const QStringList timeoutPhrases = {
    QStringLiteral("timed out"),       QStringLiteral("TimeoutException"),
    QStringLiteral("receive timeout"), QStringLiteral("connection timeout"),
    QStringLiteral("send timeout"),    QStringLiteral("to receive data"),
    QStringLiteral("to send data"),    QStringLiteral("request connection took longer"),
};

bool containsAny(const QString &text, const QStringList &phrases)
{
    // The match is case-sensitive, so a phrase has to be listed in the spelling the error uses.
    return std::any_of(phrases.begin(), phrases.end(),
                       [&text](const QString &phrase) { return text.contains(phrase); });
}

}  // namespace

std::optional<int> httpStatusOf(const QString &error)
{
    // Anchored to the start, so a status quoted further on is ignored: "HTTP 503: busy" gives 503,
    // "HTTP 5031" gives none because the three digits must end there.
    static const QRegularExpression status(QStringLiteral("^(?:LLM request failed: )?HTTP (\\d{3})\\b"));
    const QRegularExpressionMatch match = status.match(error);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

bool isTransientModelError(const QString &error)
{
    // A status settles the matter: "HTTP 500: timed out" is not transient, although its body holds
    // a timeout phrase.
    if (const std::optional<int> status = httpStatusOf(error))
        return *status == 429 || *status == 502 || *status == 503;
    return containsAny(error, droppedPhrases) || containsAny(error, timeoutPhrases);
}

namespace {
const QString kBusy = QStringLiteral("抱歉，当前使用人数较多，请稍后重试");
const QString kAuthentication = QStringLiteral("抱歉，服务认证失败，请联系管理员");
const QString kUnavailable = QStringLiteral("抱歉，服务器暂时不可用，请稍后重试");
const QString kFailed = QStringLiteral("抱歉，处理时发生错误，请稍后重试");
const QString kDropped = QStringLiteral("抱歉，网络连接中断，请稍后重试");
const QString kTimedOut = QStringLiteral("抱歉，请求超时，请稍后重试");
}  // namespace

QString connectionDroppedText()
{
    return kDropped;
}

QString userTextForModelError(const QString &error)
{
    if (const std::optional<int> status = httpStatusOf(error)) {
        if (*status == 429)
            return kBusy;
        if (*status == 401 || *status == 403)
            return kAuthentication;
        if (*status == 500 || *status == 502 || *status == 503)
            return kUnavailable;
        return kFailed;
    }
    if (containsAny(error, droppedPhrases))
        return connectionDroppedText();
    if (containsAny(error, timeoutPhrases))
        return kTimedOut;
    return kFailed;
}

const QStringList &modelErrorUserTexts()
{
    // Kept by hand: a new text returned by userTextForModelError has to be added here too.
    static const QStringList texts = {kBusy, kAuthentication, kUnavailable, kFailed, kDropped, kTimedOut};
    return texts;
}
