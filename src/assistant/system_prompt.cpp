/*
 * Loads the base prompt on demand and joins it with the rules and the fixed texts. ensureLoaded()
 * queues its callers during a load, and finishLoad() serves them whether or not the load brought a
 * text. build() does not wait: while base_ is empty it uses the fallback, so callers wanting the
 * server's text go through ensureLoaded() first.
 */
#include "assistant/system_prompt.h"

#include "assistant/analysis_rules.h"
#include "core/log.h"
#include "services/backend/backend_client.h"

namespace {

const char *const generalRuleKeys[] = {"output_format", "wuxing", "re_divination"};

QString fallbackPrompt()
{
    return QStringLiteral("你是一位精通东方传统术数的专业分析师。所有排盘计算必须调用对应工具，禁止自行推算或编造排盘结果。"
                          "回答要专业、详细，使用正统术数术语。");
}

QString studyPrinciple()
{
    return QStringLiteral(
        "【研习原则 — 初筮告，再三渎】\n"
        "传统术数讲究\"初筮告，再三渎，渎则不告\"。同一事项，首次研习最准；反复研习是轻慢，结果会失准。请在分析中遵循：\n"
        "1. 用户就同一事项反复提问时，温和提醒：首次研习的结果最为准确，不宜反复求测。\n"
        "2. 用户表示此事此前已问过或在别处问过时，不再重新论断，应参照已有结果解读，只从其他角度补充分析。\n"
        "3. 涉及婚姻、开业、投资、考试等重大事项时，须说明\"复占可能失准\"。\n"
        "4. 用户坚持再次研习时，可以分析，但须注明\"此为复占，参考价值较首次降低\"。\n"
        "5. 八字/七政四余的本命盘一生一次，不存在复占问题；但同一流年事项反复问，也适用本原则。");
}

QString platformPositioning()
{
    return QStringLiteral("\n\n【平台定位】本应用是东方传统术数文化学习与研究平台。所有分析仅供文化学习与学术研究参考，"
                          "不构成任何生活决策或专业咨询建议。回复中请使用\"研习/解读/学习参考\"等表述，体现学习研究平台的定位。");
}

}  // namespace

QString customRulesBlock(const AnalysisRules &rules)
{
    if (rules.isEmpty())
        return QString();
    QString block = QStringLiteral("\n\n【自定义分析规则 — 必须优先遵循】\n"
                                   "以下规则来自专业师父的独家经验，分析时必须严格参照执行：\n");
    for (const char *key : generalRuleKeys) {
        // A rule with empty text is left out together with its heading.
        const QString value = rules.text(QLatin1String(key));
        if (!value.isEmpty())
            block += QStringLiteral("\n--- ") + QLatin1String(key) + QStringLiteral(" ---\n") + value + QLatin1Char('\n');
    }
    if (rules.size() > 2)
        block += QStringLiteral("\n（各术数的深度解读规范将随对应排盘结果一并提供，收到后必须遵循。）\n");
    return block;
}

SystemPrompt::SystemPrompt(BackendClient &backend, const AnalysisRules &rules, QObject *parent)
    : QObject(parent), backend_(backend), rules_(rules)
{
}

void SystemPrompt::ensureLoaded(QObject *context, std::function<void()> done)
{
    if (base_) {
        done();
        return;
    }
    waiters_.emplace_back(context, std::move(done));
    if (loading_)
        return;
    // Set before the request, so that an answer arriving within the call would find the waiter
    // queued and its reset of the flag would last.
    loading_ = true;
    backend_.getConfigValue(QStringLiteral("system_prompt_zh"), this,
                            [this](std::optional<QString> value) { finishLoad(value); });
}

void SystemPrompt::finishLoad(const std::optional<QString> &value)
{
    // A text of nothing but whitespace counts as missing. base_ then stays empty, which is what
    // lets the next ensureLoaded() start another load.
    if (value && !value->trimmed().isEmpty()) {
        base_ = *value;
        logline::info(QStringLiteral("[SystemPrompt] 已从后端取得提示词正文：%1 字符").arg(value->size()));
    } else {
        logline::warn(QStringLiteral("[SystemPrompt] 后端返回空值（配置项未播种？）"));
        logline::warn(QStringLiteral("[SystemPrompt] ⚠️ 本次使用极简兜底（下次调用会重试）"));
    }
    // The flag and the list are reset before the callbacks run, because one of them may call
    // ensureLoaded() again: it can then start a new load, and its waiter goes into the fresh list
    // instead of the one being looped over.
    loading_ = false;
    auto waiters = std::exchange(waiters_, {});
    for (auto &[context, done] : waiters) {
        if (context)
            done();
    }
}

QString SystemPrompt::build() const
{
    const QString rulesBlock = customRulesBlock(rules_);
    return base_.value_or(fallbackPrompt()) + QLatin1Char('\n') + rulesBlock + QLatin1Char('\n') + rulesBlock +
           QLatin1Char('\n') + studyPrinciple() + platformPositioning();
}
