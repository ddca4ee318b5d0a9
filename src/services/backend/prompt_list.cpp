/*
 * Turns one optional configuration text into a short list of prompts: the first character decides
 * between JSON and line splitting, and one loop then trims and caps either kind of piece.
 */
#include "services/backend/prompt_list.h"

#include "core/json.h"

#include <QRegularExpression>

QStringList parseExamplePrompts(const std::optional<QString> &value)
{
    if (!value)
        return {};
    const QString text = value->trimmed();
    if (text.isEmpty())
        return {};

    QStringList pieces;
    std::optional<Json> decoded;
    if (text.startsWith(QLatin1Char('[')))
        decoded = json::parse(text.toUtf8());
    // Text that opens with "[" but yields no array is split by lines instead.
    if (decoded && decoded->is_array()) {
        for (const Json &element : *decoded)
            pieces << (element.is_null() ? QString() : json::textForm(element));
    } else {
        static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
        pieces = text.split(lineBreaks);
    }

    QStringList prompts;
    for (const QString &piece : pieces) {
        const QString trimmed = piece.trimmed();
        if (trimmed.isEmpty())
            continue;
        prompts << trimmed;
        // Blanks were skipped before this count, so they use up no slot.
        if (prompts.size() == 6)
            break;
    }
    return prompts;
}
