// Event tracking operation of BackendClient.
#include "services/backend/backend_client.h"

#include "core/log.h"

// Wraps the events unchanged under "events". The flag given to done reflects the request's success
// alone; the answer's content is not examined, and nothing is sent again after a failure.
void BackendClient::trackEvents(const Json &events, QObject *context, std::function<void(bool)> done)
{
    apiClient_.post(QStringLiteral("/events/track"), Json{{"events", events}}, context,
                    [done = std::move(done)](const ApiResponse &response) {
                        if (!response.ok())
                            logline::warn(QStringLiteral("上报事件失败: ") + response.error());
                        done(response.ok());
                    });
}
