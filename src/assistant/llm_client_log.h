#pragma once

#include <QString>

// Log lines of the model client and its stream reader, all tagged "[LLMClient] ".
namespace llmlog {

void info(const QString &line);
void warn(const QString &line);
void error(const QString &line);

}  // namespace llmlog
