#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How the function-calling loop reads a failed model request. The HTTP
// status decides where the failure carries one ("HTTP <code>: <body>"); the
// transport's phrases decide only otherwise, so a "429" inside a response
// body or a request id is not taken for a status.
std::optional<int> httpStatusOf(const QString &error);
// Worth another try: a dropped or timed-out connection, 429, 502 or 503.
bool isTransientModelError(const QString &error);
// The text the user sees when the answer broke off with its connection.
QString connectionDroppedText();
// The text the user sees for the failure.
QString userTextForModelError(const QString &error);
// Every text userTextForModelError gives.
const QStringList &modelErrorUserTexts();
