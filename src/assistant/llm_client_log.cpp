/*
 * Puts the "[LLMClient] " tag in front of a line and passes it to logline at the matching level.
 */
#include "assistant/llm_client_log.h"

#include "core/log.h"

namespace llmlog {

void info(const QString &line)
{
    logline::info(QStringLiteral("[LLMClient] ") + line);
}

void warn(const QString &line)
{
    logline::warn(QStringLiteral("[LLMClient] ") + line);
}

void error(const QString &line)
{
    logline::error(QStringLiteral("[LLMClient] ") + line);
}

}  // namespace llmlog
