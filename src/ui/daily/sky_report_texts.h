#pragma once

#include "services/auth/auth_user.h"
#include "ui/daily/sky_report.h"

#include <QString>

#include <optional>

// The Chinese name of a star-status key: looked up lower-cased, then as
// given; a key the table lacks is shown unchanged.
QString planetDisplayName(const QString &key);

// What the sky report page's ask button hands the assistant: the day, its
// title and, when the user gave a birth date, the birth data. The prompt is
// Chinese in every language but for `unknown`, the word for a missing value.
QString buildSkyReportPrompt(const SkyReport &report, const std::optional<AuthUser> &user, const QString &unknown);
