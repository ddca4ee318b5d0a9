/*
 * Maps planet keys to Chinese names and words the assistant's question, which mentions birth data
 * and the natal chart together or not at all.
 */
#include "ui/daily/sky_report_texts.h"

#include <QHash>

QString planetDisplayName(const QString &key)
{
    // Built once, on first use. Each Chinese name is also a key to itself, so a status already in
    // Chinese passes through.
    static const QHash<QString, QString> names = [] {
        const QList<QPair<QString, QString>> pairs = {
            {"sun", "太阳"},     {"moon", "太阴"},   {"mercury", "水星"}, {"venus", "金星"},
            {"mars", "火星"},    {"jupiter", "木星"}, {"saturn", "土星"},  {"ketu", "计都"},
            {"rahu", "罗睺"},    {"yuelian", "月孛"}, {"ziqi", "紫气"},
        };
        QHash<QString, QString> table;
        for (const auto &[english, chinese] : pairs) {
            table.insert(english, chinese);
            table.insert(chinese, chinese);
        }
        return table;
    }();
    if (const auto found = names.constFind(key.toLower()); found != names.constEnd())
        return *found;
    return names.value(key, key);
}

QString buildSkyReportPrompt(const SkyReport &report, const std::optional<AuthUser> &user, const QString &unknown)
{
    QString birth;
    QString place;
    // Without a birth date both strings stay empty, even if a time or place is known. With one, a
    // missing time or gender is written as unknown, while a missing place is dropped.
    if (user && user->birthDate) {
        birth = QStringLiteral("出生日期：") + *user->birthDate + QStringLiteral("，出生时间：") +
                user->birthTime.value_or(unknown) + QStringLiteral("，性别：") + user->gender.value_or(unknown);
        if (user->birthPlace && !user->birthPlace->isEmpty())
            place = QStringLiteral("，出生地：") + *user->birthPlace;
    }
    QString prompt = QStringLiteral("今天是") + report.date + QStringLiteral("，七政四余天象：「") + report.title +
                     QStringLiteral("」。");
    if (!birth.isEmpty())
        prompt += QStringLiteral("我的") + birth + place + QStringLiteral("。");
    prompt += QStringLiteral("请结合今日天象");
    if (!birth.isEmpty())
        prompt += QStringLiteral("和我的本命盘");
    return prompt + QStringLiteral("，帮我分析一下今天的天象，并给出时辰与方位的参考建议。");
}
