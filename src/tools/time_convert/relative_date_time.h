#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The local date-time meant by a relative expression such as "后天下午3点半",
// "3天后", "两周前" or "明天", seen from `now`. Days are calendar days, so a
// day with a daylight-saving change still counts as one day. None when the
// text holds neither a day word nor a part-of-day word nor a clock time.
// Throws calendar::CalendarError for a date outside the supported days,
// however large its count.
std::optional<QDateTime> resolveRelativeDateTime(const QString &query, const QDateTime &now);
