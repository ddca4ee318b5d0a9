/*
 * Asks a light model for a short conversation title and passes the cleaned result to the chat
 * provider. generateAutoTitle() adds the tool names of the last turn and stores the title;
 * generateTitle() builds the prompt, sends the request and runs the reply through cleanTitle(). A
 * blank question, an incomplete model configuration, a failed request and an unusable reply all
 * come out as no title, and then nothing is stored. The app language, not that of the question,
 * selects the prompt, the system names and the length limit.
 */
#include "assistant/auto_title.h"

#include "assistant/chat_provider.h"
#include "assistant/llm_client.h"
#include "assistant/model_config_service.h"
#include "core/app_flavor.h"
#include "core/log.h"
#include "core/text_cut.h"

#include <QRegularExpression>

namespace {

struct SystemName
{
    const char *tool;
    const char *chinese;
    const char *english;
};

// Several tools may share a display name, and a tool without a row adds nothing to the prompt.
const SystemName systemNames[] = {
    {"calculate_bazi", "四柱八字", "Four Pillars (BaZi)"},
    {"calculate_bazi_candidates", "四柱八字", "Four Pillars (BaZi)"},
    {"calculate_liuren", "大六壬", "Da Liu Ren"},
    {"calculate_qimen", "奇门遁甲", "Qi Men Dun Jia"},
    {"calculate_liuyao", "六爻", "Liu Yao"},
    {"calculate_qizheng", "七政四余", "Qi Zheng Si Yu"},
    {"calculate_qizheng_transit", "七政四余", "Qi Zheng Si Yu"},
    {"calculate_qizheng_candidates", "七政四余", "Qi Zheng Si Yu"},
    {"calculate_tieban", "铁板神数", "Tie Ban Shen Shu"},
};

// Both limits count UTF-16 units, so a character outside the basic plane, such as most emoji,
// takes two.
constexpr qsizetype chineseTitleLimit = 20;
constexpr qsizetype englishTitleLimit = 48;

const QRegularExpression &whitespaceRun()
{
    // Unicode properties make \s match the full-width space U+3000 as well, which is common in
    // Chinese text.
    static const QRegularExpression run(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return run;
}

QString collapsed(QString text)
{
    // Trimming comes last because a run at either end has by then become a single space.
    return text.replace(whitespaceRun(), QStringLiteral(" ")).trimmed();
}

// Whole words while the title stays within the limit; a first word longer
// than the limit is cut.
QString cutAtWords(const QString &text)
{
    // cleanTitle() collapses whitespace first, so splitting at single spaces yields no empty
    // words.
    const QStringList words = text.split(QLatin1Char(' '));
    if (words.front().size() > englishTitleLimit)
        return leftUnits(words.front(), englishTitleLimit);
    QString title = words.front();
    for (qsizetype i = 1; i < words.size(); ++i) {
        // The 1 is the joining space: a title of 40 units still takes a word of 7, making 48, but
        // not one of 8. Stopping here, instead of trying shorter words further on, keeps the title
        // an unbroken start of the text.
        if (title.size() + 1 + words.at(i).size() > englishTitleLimit)
            break;
        title += QLatin1Char(' ') + words.at(i);
    }
    return title;
}

}  // namespace

QString collapseWhitespace(const QString &text, qsizetype limit)
{
    // Cutting after collapsing means that long gaps and line breaks do not use up the limit.
    return leftUnits(collapsed(text), limit);
}

QStringList titleSystems(const QStringList &toolNames, bool chineseMode)
{
    QStringList systems;
    for (const QString &tool : toolNames) {
        for (const SystemName &entry : systemNames) {
            if (tool == QLatin1String(entry.tool)) {
                const QString name = QString::fromUtf8(chineseMode ? entry.chinese : entry.english);
                // Compares display names, not tool names, so calculate_bazi and
                // calculate_bazi_candidates together give one entry.
                if (!systems.contains(name))
                    systems << name;
                break;
            }
        }
    }
    return systems;
}

QString titleSystemPrompt(const QStringList &systems, bool chineseMode)
{
    // The app language picks the language of the instructions; both versions still ask for a title
    // in the language of the user's question.
    if (chineseMode) {
        const QString systemsLine =
            systems.isEmpty() ? QString()
                              : QStringLiteral("\n本次对话使用了以下术数工具：") + systems.join(QStringLiteral("、")) +
                                    QStringLiteral("。标题应体现对应术数体系。");
        return QStringLiteral("你是一个对话标题生成器。根据用户问题和助手回答，为一个东方传统术数（八字/大六壬/奇门遁甲/六爻/七政四余/"
                              "印度占星）App 的会话生成一个简短标题。") +
               systemsLine +
               QStringLiteral("\n要求：\n1. 6-12个字（英文则4-6个单词），概括用户的核心诉求\n"
                              "2. 优先格式\"术数·主题\"，如：八字·事业分析、六爻·感情复合\n"
                              "3. 使用与用户问题相同的语言\n"
                              "4. 只输出标题本身，不要引号、书名号、标点结尾、emoji、序号或任何解释");
    }
    const QString systemsLine = systems.isEmpty()
                                    ? QString()
                                    : QStringLiteral("\nThe following astrology systems were used in this conversation: ") +
                                          systems.join(QStringLiteral(", ")) +
                                          QStringLiteral(". The title should reflect the system used.");
    return QStringLiteral("You are a conversation title generator for a Chinese astrology app (BaZi / Da Liu Ren / Qi Men "
                          "Dun Jia / Liu Yao / Qi Zheng Si Yu). Generate a short title from the user's question and the "
                          "assistant's reply.") +
           systemsLine +
           QStringLiteral("\nRules:\n1. Length: 4-6 words in English; 6-12 characters in Chinese, Japanese or Korean\n"
                          "2. Prefer the pattern \"<system> · <topic>\", for example \"BaZi · Career\", \"Liu Yao · "
                          "Relationship\"\n"
                          "3. ★ Write the title in the SAME language as the user's question. If the question is in "
                          "English, the title MUST be in English. Never output Chinese unless the user's question is in "
                          "Chinese.\n"
                          "4. Output only the title itself — no quotes, no trailing punctuation, no emoji, no numbering, "
                          "no explanation");
}

std::optional<QString> cleanTitle(const QString &raw, bool chineseMode)
{
    static const QList<QPair<QChar, QChar>> quotePairs = {
        {u'"', u'"'}, {u'\'', u'\''}, {u'“', u'”'}, {u'《', u'》'}, {u'「', u'」'},
    };

    QString title = raw.trimmed();
    // Looks for a fence only at the start, but then removes every run of three backticks, the
    // closing one included.
    if (title.startsWith(QLatin1String("```")))
        title = title.remove(QStringLiteral("```")).trimmed();
    // Takes off one layer per pass until no pair fits, so a title in 《》 inside “” loses both. The
    // size test keeps a lone quote from counting as its own partner, and the trim in each pass
    // lets the next pair be found behind spaces.
    for (bool stripped = true; stripped && title.size() >= 2;) {
        stripped = false;
        for (const auto &[open, close] : quotePairs) {
            // Both ends must belong to the same pair; an opening bracket without its partner stays
            // in the title.
            if (title.front() == open && title.back() == close) {
                title = title.mid(1, title.size() - 2).trimmed();
                stripped = true;
                break;
            }
        }
    }
    title = collapsed(title);
    // Reached also by a reply of nothing but quotes, which the loop above has emptied.
    if (title.isEmpty())
        return std::nullopt;
    // Chinese mode cuts at a fixed length, through a word if the model answered in English; the
    // other mode cuts between words where it can.
    if (chineseMode)
        return leftUnits(title, chineseTitleLimit);
    return title.size() > englishTitleLimit ? cutAtWords(title) : title;
}

// The services are held by reference and must outlive this object.
AutoTitle::AutoTitle(HttpTransport &transport, Clock &clock, BackendClient &backend,
                     const ModelConfigService &modelConfig, ChatProvider &chats, TurnToolNames turnToolNames,
                     QObject *parent)
    : QObject(parent), transport_(transport), clock_(clock), backend_(backend), modelConfig_(modelConfig),
      chats_(chats), turnToolNames_(std::move(turnToolNames))
{
}

void AutoTitle::generateAutoTitle(const QString &sessionId, const QString &question, const QString &answer)
{
    // The tool names are read now, before the request, so a later turn cannot change them. Passing
    // `this` as context ties the callback to this object's lifetime, which the captured pointer
    // relies on.
    generateTitle(answer, question, turnToolNames_(), this, [this, sessionId](std::optional<QString> title) {
        if (!title || title->isEmpty())
            return;
        chats_.setTitleQuietly(sessionId, *title);
        logline::info(QStringLiteral("🏷️ [AutoTitle] 已生成会话标题: ") + *title);
    });
}

void AutoTitle::generateTitle(const QString &answer, const QString &question, const QStringList &toolNames,
                              QObject *context, std::function<void(std::optional<QString>)> done)
{
    // This exit and the one for an incomplete configuration call done before generateTitle()
    // returns, so a caller must be ready for the answer during the call itself.
    if (question.trimmed().isEmpty())
        return done(std::nullopt);
    const bool chineseMode = appLanguageCode() == QLatin1String("zh");
    const QStringList systems = titleSystems(toolNames, chineseMode);
    if (!modelConfig_.isLightModelConfigComplete())
        return done(std::nullopt);

    const LLMConfig config = modelConfig_.lightValues().requestConfig(512, 0.3, false);
    // Each part is collapsed and shortened on its own, so a long question cannot crowd out the
    // start of the answer.
    const QString userContent = QStringLiteral("【用户问题】\n") + collapseWhitespace(question, 300) +
                                QStringLiteral("\n\n【助手回答开头】\n") + collapseWhitespace(answer, 200);
    const Json messages = Json::array({
        {{"role", "system"}, {"content", json::toStd(titleSystemPrompt(systems, chineseMode))}},
        {{"role", "user"}, {"content", json::toStd(userContent)}},
    });
    // The client is a temporary that ends with this statement. The callback therefore captures
    // only the language mode and the caller's function, and nothing that belongs to the client.
    LLMClient(transport_, clock_, backend_, modelConfig_, config)
        .complete(messages, context, [chineseMode, done = std::move(done)](const CompletionOutcome &outcome) {
            if (!outcome.ok()) {
                logline::warn(QStringLiteral("⚠️ [TitleGen] 标题生成失败（不影响主流程）: ") + *outcome.error);
                return done(std::nullopt);
            }
            // An unusable reply is logged but still handed on as none, so the caller hears back in
            // this case too.
            const std::optional<QString> title = cleanTitle(outcome.result.content, chineseMode);
            if (!title)
                logline::warn(QStringLiteral("⚠️ [TitleGen] 模型未返回有效标题内容（raw=%1字符），保留临时标题")
                                  .arg(outcome.result.content.size()));
            done(title);
        });
}
