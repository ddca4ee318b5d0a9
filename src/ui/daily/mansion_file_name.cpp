/*
 * Decides whether a name may become a picture's file name, before any path is built from it.
 */
#include "ui/daily/mansion_file_name.h"

#include <QStringList>

bool isMansionFileName(const QString &name)
{
    // Code points are counted, so a letter stored as a surrogate pair counts once.
    const QList<uint> codePoints = name.toUcs4();
    if (codePoints.isEmpty() || codePoints.size() > 8)
        return false;
    for (uint codePoint : codePoints) {
        if (!QChar::isLetter(char32_t(codePoint)))
            return false;
    }
    // Device names with a digit, such as COM1, already failed the letter test.
    static const QStringList devices{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                     QStringLiteral("NUL")};
    return !devices.contains(name, Qt::CaseInsensitive);
}
