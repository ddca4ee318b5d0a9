#include "services/backend/auth_interceptor.h"

std::optional<QString> AuthInterceptor::prepare(HttpRequest &request) const
{
    if (token_)
        request.headers.append(qMakePair(QByteArray("Authorization"), QByteArray("Bearer " + token_->toUtf8())));
    return token_;
}

void AuthInterceptor::onFailure(const HttpResult &result, const std::optional<QString> &sentToken)
{
    if (result.status != 401 || !token_ || sentToken != token_)
        return;
    token_.reset();
    if (onUnauthorized_)
        onUnauthorized_();
}
