/*
 * Builds the short texts of the fortune card from a report. fortuneCardSubtitle tries the advice
 * lists first, then the first sentence of the general advice or overview, and cuts each piece to a
 * fixed number of UTF-16 units.
 */
#include "ui/daily/fortune_card_texts.h"

#include "core/text_cut.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
constexpr int kMaxFilledStars = 10;
constexpr int kFullScore = 5;
}

QString scoreStars(int score)
{
    const int filled = std::clamp(score, 0, kMaxFilledStars);
    // A score of 3 gives 3 filled and 2 hollow stars, 7 gives 7 and none, and −2 gives none and 5.
    const int hollow = std::clamp(kFullScore - score, 0, kFullScore);
    return QString(filled, QChar(0x2605)) + QString(hollow, QChar(0x2606));
}

QString truncateWithEllipsis(const QString &text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    // The ellipsis counts towards n: a limit of 11 keeps at most 10 units. A limit of 0 still
    // yields the ellipsis.
    return leftUnits(text, std::max<qsizetype>(0, n - 1)) + QChar(0x2026);
}

QString adviceLine(const QString &label, const QList<FortuneAdviceItem> &entries)
{
    QStringList items;
    for (const FortuneAdviceItem &entry : entries) {
        // Blank entries are skipped and do not use up one of the two places.
        const QString item = entry.item.trimmed();
        if (!item.isEmpty())
            items.append(item);
        if (items.size() == 2)
            break;
    }
    const QString head = label + QChar(0xFF1A);
    if (items.isEmpty())
        return QString();
    if (items.size() == 1)
        return head + truncateWithEllipsis(items[0], 22);
    return head + truncateWithEllipsis(items[0], 11) + QStringLiteral(" · ") + truncateWithEllipsis(items[1], 10);
}

QString fortuneCardSubtitle(const DailyFortuneReport &report)
{
    const QString doLine = adviceLine(QStringLiteral("宜"), report.doList);
    const QString dontLine = adviceLine(QStringLiteral("忌"), report.dontList);
    if (!doLine.isEmpty() && !dontLine.isEmpty())
        return doLine + QLatin1Char('\n') + dontLine;
    // At most one line has text here, so joining them gives that line alone.
    if (!doLine.isEmpty() || !dontLine.isEmpty())
        return doLine + dontLine;
    static const QRegularExpression sentenceEnd(QStringLiteral("[\\n。！？]"));
    for (const QString &source : {report.generalAdvice, report.overview}) {
        const QString text = source.trimmed();
        if (text.isEmpty())
            continue;
        // Text that begins with an end mark has an empty first section; the whole text is used
        // then.
        const QString first = text.section(sentenceEnd, 0, 0).trimmed();
        return truncateWithEllipsis(first.isEmpty() ? text : first, 26);
    }
    return QStringLiteral("七政四余 · 专属天象分析");
}

QString buildFortunePrompt(const DailyFortuneReport &report)
{
    const QString palace =
        report.mingongName ? QStringLiteral("（命宫") + *report.mingongName + QStringLiteral("）") : QString();
    return QStringLiteral("请根据我今日的七政四余天象运势") + palace + QStringLiteral("为我详细解读今天需要注意什么。");
}
