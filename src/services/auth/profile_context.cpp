/*
 * Builds the text block that tells the assistant what the user has entered about their birth. Each
 * filled-in field gives one labelled line; a heading goes before these lines and a fixed list of
 * usage rules after them, all joined by line breaks.
 */
#include "services/auth/profile_context.h"

#include <QStringList>

namespace {

QString trimmed(const std::optional<QString> &value)
{
    return value.value_or(QString()).trimmed();
}

}  // namespace

QString buildProfileContext(const AuthUser &user)
{
    QStringList lines;
    // An empty value adds no line, and since the callers pass trimmed text, a field of blanks
    // counts as empty too.
    const auto add = [&lines](const QString &label, const QString &value, const QString &suffix = {}) {
        if (!value.isEmpty())
            lines << label + value + suffix;
    };
    add(QStringLiteral("出生日期："), trimmed(user.birthDate));
    add(QStringLiteral("出生时间："), trimmed(user.birthTime),
        QStringLiteral("（钟表时间，按下方时区理解，⛔ 不要换算成 UTC）"));
    add(QStringLiteral("性别："), trimmed(user.gender));
    add(QStringLiteral("出生地："), trimmed(user.birthPlace));
    // Longitude and latitude go out only as a pair, rounded to two decimals: 116.4074 becomes
    // 116.41.
    if (user.birthLongitude && user.birthLatitude)
        lines << QStringLiteral("出生地经纬度：东经 ") + QString::number(*user.birthLongitude, 'f', 2) +
                     QStringLiteral("，北纬 ") + QString::number(*user.birthLatitude, 'f', 2);
    add(QStringLiteral("出生地时区："), trimmed(user.birthTimezone));
    // Checked before the heading and rules are added, as they would otherwise make an empty
    // profile look filled.
    if (lines.isEmpty())
        return {};

    QStringList text;
    text << QStringLiteral("【用户档案 — 用户本人已填写，可直接使用】") << lines << QString()
         << QStringLiteral("★ 使用规则（必须遵守）：")
         << QStringLiteral("1. 用户问「我的」盘、或要求算他本人时，**直接使用上面的信息**，⛔ 不要把这些已知项再问一遍。")
         << QStringLiteral("2. 若某一项缺失（如没有出生时间），**只问缺的那一项**，⛔ 不要把已经有的再问一次。")
         << QStringLiteral("3. 若用户明确要算**别人**（如「帮我朋友看看」），⛔ 不要套用本档案，另问那个人的信息。")
         << QStringLiteral("4. 排盘时把档案里的出生日期/时间/性别**原样填进工具参数**（如 `birth_date`、`birth_time`、`gender`、`birthday`），⛔ 不要自己改写、不要猜、不要留空。")
         << QStringLiteral("5. 用户临时给出与档案不同的出生信息时，**以用户当次所说的为准**，并在回复里点一句「本次按你说的 X 算，与你档案里的 Y 不同」。");
    return text.join(QLatin1Char('\n')).trimmed();
}
