#include "core/text_cut.h"

QString leadingUnits(const QString &text, qsizetype limit)
{
    if (limit >= text.size())
        return text;
    if (limit <= 0)
        return {};
    if (text.at(limit - 1).isHighSurrogate() && text.at(limit).isLowSurrogate())
        --limit;
    return text.left(limit);
}
