// Conversation operations of BackendClient: sessions, messages, memories and
// the agent state kept on the server.
#include "services/backend/backend_client.h"

#include "core/log.h"
#include "core/url_path.h"
#include "services/backend/api_answer.h"

namespace {

// Encodes the id once in one place. Callers add further segments after the call, as in
// /sessions/s1 plus /messages; adding them to the id would make them part of the segment.
QString sessionPath(const QString &sessionId)
{
    return QStringLiteral("/sessions/") + pathSegment(sessionId);
}

// Names for the bool argument of expecting and answerOf, which says whether the answer must be a
// JSON list or an object.
constexpr bool list = true;
constexpr bool object = false;

ApiRequest listRequest(const QString &path)
{
    ApiRequest request;
    request.path = path;
    request.maxAnswerBytes = listAnswerBytes;
    return request;
}

}  // namespace

void BackendClient::getSessions(QObject *context, std::function<void(std::optional<Json>)> done)
{
    // A session list can be long, so it uses the list size limit. The optional lets the caller
    // tell a failed load from an empty list, which the referral lists cannot do.
    apiClient_.send(listRequest(QStringLiteral("/sessions")), context,
                    expecting(list, QStringLiteral("获取会话列表失败: "), std::move(done)));
}

void BackendClient::getSessionMessages(const QString &sessionId, QObject *context,
                                       std::function<void(std::optional<Json>)> done)
{
    apiClient_.send(listRequest(sessionPath(sessionId) + QStringLiteral("/messages")), context,
                    expecting(list, QStringLiteral("获取消息失败: "), std::move(done)));
}

void BackendClient::createSession(const Json &body, QObject *context, std::function<void(std::optional<Json>)> done)
{
    // Read before sending, because the stored token may have changed by the time the answer
    // arrives and the log should describe the state at the request.
    const bool withToken = token().has_value();
    apiClient_.post(QStringLiteral("/sessions"), body, context,
                    [withToken, done = std::move(done)](ApiResponse response) {
                        QString error;
                        std::optional<Json> answer = answerOf(response, object, error);
                        if (!answer) {
                            logline::warn(QStringLiteral("创建会话失败: ") + error);
                            // Status 0 means that no HTTP answer came, so there is no status, body
                            // or matching header information worth logging.
                            if (response.http.status != 0) {
                                logline::warn(QStringLiteral("状态码: ") + QString::number(response.http.status));
                                // The raw body is logged because the failure may be that it did
                                // not decode, in which case the parsed JSON holds nothing.
                                logline::warn(QStringLiteral("响应数据: ") + QString::fromUtf8(response.http.body));
                                // The token itself never goes into the log.
                                logline::warn(QStringLiteral("请求头: Content-Type: application/json") +
                                              (withToken ? QStringLiteral(", Authorization: Bearer ***") : QString()));
                            }
                        }
                        done(std::move(answer));
                    });
}

// Unlike its neighbours, done also receives the error text, so the caller can act on the reason
// for a failed save and not just on the missing answer.
void BackendClient::createMessage(const QString &sessionId, const Json &body, QObject *context,
                                  std::function<void(std::optional<Json>, QString)> done)
{
    // Role and length are taken out now so that the callback need not keep the whole body; the log
    // shows them and not the message text. Fields that are not there give an empty role and length
    // 0.
    const QString role = json::stringAt(body, "role").value_or(QString());
    // Counts UTF-16 units, not bytes or visible characters: "abc" gives 3 and a single emoji
    // usually 2.
    const qsizetype contentLength = json::stringAt(body, "content").value_or(QString()).size();
    apiClient_.post(sessionPath(sessionId) + QStringLiteral("/messages"), body, context,
                    [sessionId, role, contentLength, done = std::move(done)](ApiResponse response) {
                        QString error;
                        std::optional<Json> answer = answerOf(response, object, error);
                        if (!answer) {
                            // Status 0 is logged as "connection error" with statusCode null; a
                            // real status such as 500 is logged as "bad response" with its number.
                            const int status = response.http.status;
                            logline::warn(QStringLiteral("创建消息失败: ") +
                                          (status ? QStringLiteral("bad response") : QStringLiteral("connection error")));
                            logline::warn(QStringLiteral("  statusCode: ") +
                                          (status ? QString::number(status) : QStringLiteral("null")));
                            logline::warn(QStringLiteral("  message: ") + error);
                            // The two-text arg() fills %1 and %2 in a single pass, so a percent
                            // mark in the session id cannot swallow the role; the number then
                            // takes %3.
                            logline::warn(QStringLiteral("  sessionId: %1, role: %2, contentLen: %3")
                                              .arg(sessionId, role)
                                              .arg(contentLength));
                        }
                        done(std::move(answer), error);
                    });
}

void BackendClient::createMemory(const Json &body, QObject *context, std::function<void(std::optional<Json>)> done)
{
    apiClient_.post(QStringLiteral("/memories"), body, context,
                    expecting(object, QStringLiteral("创建记忆失败: "), std::move(done)));
}

void BackendClient::updateSessionTitle(const QString &sessionId, const QString &title, QObject *context,
                                       std::function<void(std::optional<Json>)> done)
{
    ApiRequest request;
    request.method = "PUT";
    request.path = sessionPath(sessionId);
    // The title is the only key in the body, so no other session field is sent along with a
    // rename.
    request.body = Json{{"title", json::toStd(title)}};
    apiClient_.send(request, context, expecting(object, QStringLiteral("更新会话失败: "), std::move(done)));
}

void BackendClient::deleteSession(const QString &sessionId, QObject *context, std::function<void(bool)> done)
{
    ApiRequest request;
    request.method = "DELETE";
    request.path = sessionPath(sessionId);
    apiClient_.send(request, context, [done = std::move(done)](const ApiResponse &response) {
        // A session that is already gone counts as deleted, so repeating a delete whose first
        // answer was lost still ends in true. Other failures, such as 401 or 500, give false.
        if (response.ok() || response.http.status == 404)
            return done(true);
        logline::warn(QStringLiteral("删除会话失败: ") + response.error());
        done(false);
    });
}

void BackendClient::getAgentState(QObject *context, std::function<void(std::optional<Json>)> done)
{
    apiClient_.get(QStringLiteral("/agent-state"), context,
                   expecting(object, QStringLiteral("获取 Agent 状态失败: "), std::move(done)));
}

// Sends the body exactly as given; nothing is merged with the state from getAgentState here, so
// the caller decides what the PUT contains.
void BackendClient::updateAgentState(const Json &body, QObject *context, std::function<void(std::optional<Json>)> done)
{
    ApiRequest request;
    request.method = "PUT";
    request.path = QStringLiteral("/agent-state");
    request.body = body;
    apiClient_.send(request, context, expecting(object, QStringLiteral("更新 Agent 状态失败: "), std::move(done)));
}
