/*
 * Orders dotted versions by number and takes a version out of an installer file name.
 */
#include "update/version_compare.h"

#include <QStringList>

namespace {

// "12-beta" gives 12 and "beta" gives 0; digits beyond the 64-bit range also give 0, as toLongLong
// fails.
qint64 leadingNumber(const QString &segment)
{
    qsizetype digits = 0;
    while (digits < segment.size() && segment.at(digits) >= QLatin1Char('0') && segment.at(digits) <= QLatin1Char('9'))
        ++digits;
    return digits == 0 ? 0 : segment.left(digits).toLongLong();
}

}  // namespace

int compareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        // For "1.2" against "1.2.1" the third pair is 0 and 1, so the result is -1.
        const qint64 x = i < left.size() ? leadingNumber(left.at(i)) : 0;
        const qint64 y = i < right.size() ? leadingNumber(right.at(i)) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::optional<QString> versionFromInstallerName(const QString &name)
{
    const QString prefix = QStringLiteral("app-update-");
    if (!name.startsWith(prefix))
        return std::nullopt;
    QString rest = name.mid(prefix.size());
    // "1.4.0.exe" becomes "1.4.0"; the match is case-sensitive, so ".EXE" is refused.
    if (rest.endsWith(QLatin1String(".apk")) || rest.endsWith(QLatin1String(".exe")))
        rest.chop(4);
    else
        return std::nullopt;
    if (rest.isEmpty())
        return std::nullopt;
    return rest;
}
