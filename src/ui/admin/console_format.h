#pragma once

#include "app/theme/app_theme.h"

#include <QDateTime>
#include <QString>

#include <optional>

class AppLocalizations;

// "2025-03-07 09:05" in local time; "-" for no time.
QString formatConsoleTime(const std::optional<QDateTime> &time);

// "¥" and the amount with exactly `decimals` decimals (four for the
// statistics, six for one model call).
QString formatConsoleMoney(double amount, int decimals = 4);

// A usage record's cache-hit rate: "0" below one prompt token, otherwise
// cached / prompt x 100 with exactly one decimal ("61.7").
QString cacheHitRate(qint64 promptTokens, qint64 cachedTokens);
// Whether a rate text reads above 50 (50.0 itself does not).
bool isHighCacheHitRate(const QString &rate);

// A count's share of a total for a role bar: 0 when the total is below 1,
// never above 1 (a count above the total fills the bar).
double roleShare(qint64 count, qint64 total);
// The share as a whole percentage, "33" for one of three.
QString rolePercent(qint64 count, qint64 total);

// The colour of a role: admin, user, and guest for every other role.
QColor roleColor(const AppTheme &theme, const QString &role);
// The role chip and menu label: "Guest", the user role's label, "Admin";
// the text itself for any other role.
QString roleLabel(const AppLocalizations &texts, const QString &role);

// True for a configuration key that names a secret: it contains "key",
// "secret", "token" or "password", in any case.
bool isSecretKey(const QString &key);
// The shown form of a hidden secret: one "*" per character, at most 12.
QString maskedSecret(const QString &value);
