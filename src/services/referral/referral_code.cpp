/*
 * Looks for a referral code in the query of a launch address, then in its fragment, with one
 * helper reading both.
 */
#include "services/referral/referral_code.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

std::optional<QString> refOf(const QUrl &url)
{
    const QString code = QUrlQuery(url).queryItemValue(QStringLiteral("ref"), QUrl::FullyDecoded);
    return code.isEmpty() ? std::nullopt : std::optional<QString>(code);
}

}  // namespace

std::optional<QString> referralCodeFromAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    if (auto code = refOf(url))
        return code;
    if (!url.hasFragment())
        return std::nullopt;
    // Kept encoded because it is parsed again; decoded here, a "%26" inside a code would split the
    // query.
    const QUrl fragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return fragment.isValid() ? refOf(fragment) : std::nullopt;
}
