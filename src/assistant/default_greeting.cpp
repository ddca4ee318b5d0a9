/*
 * Supplies a fixed Chinese Markdown text that introduces the tool, lists its subjects and gives
 * sample questions.
 */
#include "assistant/default_greeting.h"

#include <QStringList>

QString defaultGreeting()
{
    // Joined once, on the first call; C++ makes this initialization thread-safe, and later calls
    // get an implicitly shared copy. The empty strings become the blank lines that set the lists
    // apart from the paragraphs. The last one makes the text end with a newline, so removing it
    // changes the result.
    static const QString text = QStringList{
        QStringLiteral("您好！我是Orvessa，专注东方传统文化的 AI 排盘计算工具。"),
        QString(),
        QStringLiteral("- **四柱八字** — 四柱排盘、五行十神、大运流年推演"),
        QStringLiteral("- **大六壬** — 天地盘、四课三传、课体结构分析"),
        QStringLiteral("- **奇门遁甲** — 天地人神四盘、八门九星、方位参考"),
        QStringLiteral("- **六爻** — 六亲生克、动静变化、趋势分析"),
        QStringLiteral("- **七政四余** — 本命星盘、二十八宿、流年推演"),
        QStringLiteral("- **印度占星** — 本命盘与 19 个分盘、Vimshottari 大运推演"),
        QString(),
        QStringLiteral("您可以直接用自然语言提问，例如："),
        QString(),
        QStringLiteral("- 「我是1985年农历三月初五6:35出生在浙江省杭州市，男，请排盘讲解格局和用神」"),
        QStringLiteral("- 「帮我排一个七政四余星盘，1985年3月8日早上6点，女，上海出生，有什么喜格和忌格」"),
        QStringLiteral("- 「帮我排一个大六壬课，看看今天的天地盘结构」"),
        QStringLiteral("- 「帮我起一个六爻卦，分析一下当前的整体趋势」"),
        QStringLiteral("- 「帮我排一个奇门遁甲盘，看看各宫的星门神组合」"),
        QStringLiteral("- 「用印度占星帮我分析星盘，1990年5月15日12时20分，上海，男（出生时间越精确越好）」"),
        QStringLiteral("- 「我的餐饮小店下个月要开业，请帮我选择一个好时间，谢谢！」"),
        QStringLiteral("- 「用印度占星帮我看看盘，1985年3月8日早上6点，男，福州出生，讲讲我和父母的关系」"),
        QString(),
        QStringLiteral("本软件所有内容仅供文化学习与技术研究参考。请问您想了解什么？"),
        QString(),
    }.join(QLatin1Char('\n'));
    return text;
}
