#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcOrvessa)

// The system's own log lines: the caller writes the whole line, emoji and
// bracketed tag included ("⚠️ [Rules] 加载失败: ...").
namespace logline {

void info(const QString &line);
void warn(const QString &line);
void error(const QString &line);

}  // namespace logline
