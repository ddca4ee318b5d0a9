/*
 * Turns tool-call arguments into backend requests and shapes the answers into tool results; the
 * charts themselves come from the backend. Both executors check the arguments first, so a missing
 * or malformed value ends in a failure result without a request. The chart executor sends one
 * request and adds a locally computed warning about the birth time. The verification executor
 * picks one of three modes, whose answers pass through a shared handler that separates failures
 * from data. The executors keep no state between calls, so a question round has to bring all
 * earlier answers again.
 */
#include "tools/tieban_executors.h"

#include "services/backend/backend_client.h"
#include "tools/birth_time.h"

namespace {

const QString kDateTimeFormat =
    QStringLiteral("日期或时间格式错误，应为 YYYY-MM-DD 与 HH:mm（如 1990-05-15 与 14:30）");

// The gender trimmed and normalised; none unless it is 男 or 女.
std::optional<QString> readGender(const Json &arguments)
{
    const QString gender = normaliseGender(readTrimmedText(arguments, "gender"));
    if (gender != QStringLiteral("男") && gender != QStringLiteral("女"))
        return std::nullopt;
    return gender;
}

// The key is left out when there is no value, so the request can tell "not given" from 0. The test
// is on presence, so a given 0, or a given false in the overload below, is still sent.
void addIfGiven(Json &body, const char *key, const std::optional<double> &value)
{
    if (value)
        body[key] = *value;
}

void addIfGiven(Json &body, const char *key, const std::optional<bool> &value)
{
    if (value)
        body[key] = *value;
}

// Warns when the time lies within 15 minutes, inclusive, of a change of double-hour, which falls
// on the odd hours from 1:00 to 23:00; otherwise the text is empty. It works on the clock time as
// entered, with no solar correction.
QString boundaryWarning(const QString &time)
{
    // A part that is missing or no number counts as 0, so "14" reads as 14:00.
    const auto number = [](const QString &part) {
        bool ok = false;
        const int value = part.toInt(&ok);
        return ok ? value : 0;
    };
    const QStringList parts = time.split(QLatin1Char(':'));
    const int p = number(parts.value(0)) * 60 + number(parts.value(1));
    // Odd hours leave 60 when the minutes of the day are divided by 120, so the distance from 60
    // is the distance from the nearest change. 14:50 is 890 minutes, remainder 50, distance 10: a
    // warning. 14:30 leaves 30, distance 30: none. Adding 120 and dividing again keeps the
    // remainder from being negative.
    const int distance = std::abs(((p % 120) + 120) % 120 - 60);
    if (distance > 15)
        return {};
    return QStringLiteral("⚠️ 出生时间距离时辰交界约 %1 分钟。铁板神数以时辰为纲，时钟误差十几分钟或真太阳时校正都可能换时辰。"
                          "铁板神数本身不做生时校正——建议先用 calculate_bazi_candidates （八字生时校正）确定正时后再排铁板神数。")
        .arg(distance);
}

}  // namespace

// The checks run in the order date and time present, gender, format; the first that fails answers
// through done and returns. Only then is the request built.
void TiebanTool::execute(Json arguments, QObject *context, ToolDone done)
{
    const QString tool = name();
    const QString prefix = QStringLiteral("铁板神数排盘失败: ");
    guarded(tool, prefix, done, [&] {
        const QString date = readText(arguments, "date").value_or(QString());
        const QString time = readText(arguments, "time").value_or(QString());
        if (date.isEmpty() || time.isEmpty())
            return done(ToolResult::failure(QStringLiteral("缺少出生日期或时间"), tool));
        const auto gender = readGender(arguments);
        if (!gender)
            return done(ToolResult::failure(
                QStringLiteral("必须提供性别（男/女）——铁板神数的考刻与三元权重均依赖性别，不可猜测"), tool));
        if (!isPlainBirthDate(date) || !isClockTime(time))
            return done(ToolResult::failure(kDateTimeFormat, tool));

        const auto longitude = readNumberOrText(arguments, "longitude");
        const auto latitude = readNumberOrText(arguments, "latitude");
        // True solar time by default only when both coordinates were read as values.
        const bool trueSolarTime =
            readBool(arguments, "is_truesolartime").value_or(longitude.has_value() && latitude.has_value());
        const qint64 sect = readInteger(arguments, "sect").value_or(1);
        Json body = {{"date", json::toStd(date)},
                     {"time", json::toStd(time)},
                     {"gender", json::toStd(*gender)},
                     {"sect", sect},
                     {"ask_date", json::toStd(readTrimmedText(arguments, "ask_date"))},
                     {"ask_time", json::toStd(readTrimmedText(arguments, "ask_time"))},
                     {"is_truesolartime", trueSolarTime}};
        addIfGiven(body, "longitude", longitude);
        addIfGiven(body, "latitude", latitude);
        addIfGiven(body, "standard_meridian_longitude", readNumberOrText(arguments, "standard_meridian_longitude"));
        addIfGiven(body, "utc_offset", readNumberOrText(arguments, "utc_offset"));
        addIfGiven(body, "is_dst", readBool(arguments, "is_dst"));

        // The handler may run after execute has returned, so it captures copies, not references.
        // It calls guarded again because the outer call covers only the code up to the request.
        backend_.requestTiebanChart(body, context, [=, gender = *gender](const Json &answer) {
            guarded(tool, prefix, done, [&] {
                if (const auto error = chartError(answer))
                    return done(chartFailure(tool, prefix, *error));
                Json data = {{"date", json::toStd(date)},
                             {"time", json::toStd(time)},
                             {"gender", json::toStd(gender)},
                             {"sect", sect}};
                const Json chart = answer.value("tieban_chart", Json());
                // The header is tested step by step because at() throws on a missing key. An
                // answer without a header only lacks the fields lifted to the top level here; the
                // result is still a success.
                if (chart.is_object() && chart.contains("header") && chart.at("header").is_object()) {
                    for (const char *key : {"lunar", "bazi", "ask_ganzhi", "ask_ganzhi_source"})
                        copyField(data, chart.at("header"), key);
                }
                if (const QString warning = boundaryWarning(time); !warning.isEmpty())
                    data["time_boundary_warning"] = json::toStd(warning);
                copyField(data, answer, "paipan_result");
                copyField(data, answer, "tieban_chart");
                done(ToolResult::ok(std::move(data), tool));
            });
        });
    });
}

namespace {

const QString kKaokeTool = QStringLiteral("tieban_kaoke");
const QString kKaokePrefix = QStringLiteral("验盘失败: ");
const QString kGenderRequired = QStringLiteral("必须提供性别（男/女），不可猜测");

// The length test is needed because contains() alone would also accept the empty text and runs
// such as 子丑.
bool isBranch(const QString &text)
{
    return text.size() == 1 && QStringLiteral("子丑寅卯辰巳午未申酉戌亥").contains(text);
}

// Gives true, false or null, where null means that no clear yes or no was given. A boolean is
// kept; a text is trimmed and lower-cased first, so " YES " gives true and "maybe" gives null.
// Numbers give null too.
Json yesValue(const Json *value)
{
    if (!value)
        return Json();
    if (value->is_boolean())
        return *value;
    if (!value->is_string())
        return Json();
    const QString word = json::toQString(value->get<std::string>()).trimmed().toLower();
    if (word == QLatin1String("true") || word == QStringLiteral("是") || word == QLatin1String("y") ||
        word == QLatin1String("yes"))
        return true;
    if (word == QLatin1String("false") || word == QStringLiteral("否") || word == QLatin1String("n") ||
        word == QLatin1String("no"))
        return false;
    return Json();
}

// The entry's text form trimmed; absent or null gives the empty text.
QString trimmedTextForm(const Json &map, const char *key)
{
    const Json *value = argumentAt(map, key);
    return value ? json::textForm(*value).trimmed() : QString();
}

// Builds the answers list for verify. Entries that are no object or lack a label or value are
// skipped, not refused; the others keep their order and carry yes even when it is null. Without an
// answers array the list is empty.
Json answerRecords(const Json &arguments)
{
    Json records = Json::array();
    const Json *answers = argumentAt(arguments, "answers");
    if (!answers || !answers->is_array())
        return records;
    for (const Json &answer : *answers) {
        if (!answer.is_object())
            continue;
        const QString label = trimmedTextForm(answer, "label");
        const QString value = trimmedTextForm(answer, "value");
        if (label.isEmpty() || value.isEmpty())
            continue;
        records.push_back({{"label", json::toStd(label)},
                           {"value", json::toStd(value)},
                           {"yes", yesValue(argumentAt(answer, "yes"))}});
    }
    return records;
}

// Labels are compared after trimming, so "a" and " a " count once, and blank ones are dropped. An
// empty result makes verify leave exclude_labels out.
Json excludedLabels(const Json &arguments)
{
    Json labels = Json::array();
    const Json *given = argumentAt(arguments, "exclude_labels");
    if (!given || !given->is_array())
        return labels;
    QStringList seen;
    for (const Json &element : *given) {
        const QString label = json::textForm(element).trimmed();
        if (label.isEmpty() || seen.contains(label))
            continue;
        seen << label;
        labels.push_back(json::toStd(label));
    }
    return labels;
}

QString textOf(const Json &answer, const char *key)
{
    const auto it = answer.find(key);
    return it == answer.end() || it->is_null() ? QString() : json::textForm(*it);
}

// Chooses the instruction for the caller from the state of the question: a missing or null
// question means that the rounds are over and the outcome is to be told, anything else that one
// more question is to be asked.
QString verifyHint(const Json &answer)
{
    const Json question = answer.value("question", Json());
    const QString shichen = textOf(answer, "declared_shichen");
    if (question.is_null()) {
        // A missing or null source counts as memory, the same default that verify sends. For
        // candidate_pick the closing text speaks of a recheck of the user's own choice.
        const QString source = answer.contains("declared_source") && !answer.at("declared_source").is_null()
                                   ? textOf(answer, "declared_source")
                                   : QStringLiteral("memory");
        if (source == QLatin1String("candidate_pick"))
            return QStringLiteral("已无可分辨的候选（本次是**独立复核**，只用了他没看过的条文类别）：请如实告知用户「您**自己选出的**候选 ") +
                   shichen +
                   QStringLiteral(" 时，与您对这几条的回答相符 / 不相符」，并说明这只是一次复核、不是定论；⚠️ 绝对不要输出「您应该是 X 时」，也不要据此改动他的出生时间。");
        return QStringLiteral("已无可分辨的候选：请**如实**告知用户「在您所报的 ") + shichen +
               QStringLiteral(" 时下，盘面与您的回答一致」或「不一致」，并说明本功能是试验性的、仅供参考；⚠️ 绝对不要输出「您应该是 X 时」，也不要据此改动他的出生时间。");
    }
    return QStringLiteral("请把 question 里的问题**用日常话**问用户（例如「您的兄弟有几位？是否为 ") +
           (question.is_object() ? textOf(question, "value") : QString()) +
           QStringLiteral(" 位？」），拿到回答后用同样的 date/time/gender/declared_shichen，并把**完整** answers 记录（含本轮）回传，直到 question 为 null。");
}

// A kaoke request's answer: the failure text, or the data built from it.
BackendClient::ChartDone kaokeHandler(const QString &failurePrefix, ToolDone done,
                                      std::function<Json(const Json &)> build)
{
    // The captured copies let the handler outlive the call that made it. build runs only on an
    // answer without an error, so the builders need no error test of their own.
    return [failurePrefix, done = std::move(done), build = std::move(build)](const Json &answer) {
        guarded(kKaokeTool, kKaokePrefix, done, [&] {
            if (const auto error = chartError(answer))
                return done(chartFailure(kKaokeTool, failurePrefix, *error, QStringLiteral("网络异常")));
            done(ToolResult::ok(build(answer), kKaokeTool));
        });
    };
}

}  // namespace

// Present mode branches off before the declared double-hour is checked, since it serves users who
// do not know theirs. The other two modes need one of the twelve branches. A mode that is neither
// present nor eight_ke is handled as verify.
void TiebanKaokeTool::execute(Json arguments, QObject *context, ToolDone done)
{
    guarded(kKaokeTool, kKaokePrefix, done, [&] {
        const QString mode = readText(arguments, "mode").value_or(QStringLiteral("verify")).trimmed();
        const QString branch = readTrimmedText(arguments, "declared_shichen");
        // Starts as an empty object, not null, so that present and verify can merge it with
        // update() even when neither field was given.
        Json zone = Json::object();
        addIfGiven(zone, "utc_offset", readNumber(arguments, "utc_offset"));
        addIfGiven(zone, "is_dst", readBool(arguments, "is_dst"));
        if (mode == QLatin1String("present"))
            return present(arguments, zone, context, done);
        if (!isBranch(branch))
            return done(ToolResult::failure(
                QStringLiteral("必须先由用户明确声明他已知的出生时辰（收到：") +
                    (branch.isEmpty() ? QStringLiteral("空") : branch) +
                    QStringLiteral("）。本工具**不允许**在用户未声明时辰的情况下使用——否则即构成「由条文反推出生时辰」，违反铁板神数规则。"
                                   "若用户**完全不知道**时辰，请改用 mode=present 做「时辰候选呈现」（或 calculate_bazi_candidates 做八字生时校正），"
                                   "而不要用本工具猜测。"),
                kKaokeTool));
        if (mode == QLatin1String("eight_ke"))
            return eightKe(branch, context, done);
        verify(arguments, branch, zone, context, done);
    });
}

void TiebanKaokeTool::present(const Json &arguments, const Json &zone, QObject *context, const ToolDone &done)
{
    const QString date = readTrimmedText(arguments, "date");
    if (date.isEmpty())
        return done(ToolResult::failure(QStringLiteral("mode=present 需要出生年月日（date）"), kKaokeTool));
    if (!isPlainBirthDate(date))
        return done(ToolResult::failure(QStringLiteral("日期格式错误，应为 YYYY-MM-DD（如 1990-05-15）"), kKaokeTool));
    const auto gender = readGender(arguments);
    if (!gender)
        return done(ToolResult::failure(kGenderRequired, kKaokeTool));
    Json query = {{"date", json::toStd(date)},
                  {"gender", json::toStd(*gender)},
                  {"per_shichen", readInteger(arguments, "per_shichen").value_or(3)},
                  {"sect", readInteger(arguments, "sect").value_or(1)}};
    query.update(zone);
    backend_.requestKaokePresent(query, context, kaokeHandler(QStringLiteral("候选呈现失败: "), done, [](const Json &answer) {
        Json data = {{"mode", "present"}};
        for (const char *key : {"groups", "per_shichen", "distinct_presentations", "notice"})
            copyField(data, answer, key);
        data["usage_hint"] = answer.value("how_to_use", Json());
        return data;
    }));
}

void TiebanKaokeTool::eightKe(const QString &branch, QObject *context, const ToolDone &done)
{
    // The branch is captured by value because the handler needs it again: the result repeats the
    // requested branch, not one read from the answer.
    backend_.requestKaokeEightKe(
        {{"shichen", json::toStd(branch)}}, context,
        kaokeHandler(QStringLiteral("八刻数表取数失败: "), done, [branch](const Json &answer) {
            Json data = {{"mode", "eight_ke"}, {"declared_shichen", json::toStd(branch)}};
            for (const char *key : {"range", "eight_ke", "notice"})
                copyField(data, answer, key);
            data["usage_hint"] =
                "请把这 8 条条文**逐条原文**念给用户，请他确认「哪一条与您的实际情况相符」。用户认领后，用 mode=verify 传 claimed_ke "
                "记录即可。⚠️ 刻分是「卦气」不是时钟刻度，切勿按出生时间推测刻；也不要替用户选择，更不要因此改写他的出生时辰。";
            return data;
        }));
}

// Runs one round of questions. The caller sends the same birth data and the whole list of answers
// each time, until the question that comes back is null.
void TiebanKaokeTool::verify(const Json &arguments, const QString &branch, const Json &zone, QObject *context,
                             const ToolDone &done)
{
    const QString date = readTrimmedText(arguments, "date");
    const QString time = readTrimmedText(arguments, "time");
    if (date.isEmpty() || time.isEmpty())
        return done(ToolResult::failure(QStringLiteral("mode=verify 需要出生日期与时间"), kKaokeTool));
    if (!isPlainBirthDate(date) || !isClockTime(time))
        return done(ToolResult::failure(kDateTimeFormat, kKaokeTool));
    const auto gender = readGender(arguments);
    if (!gender)
        return done(ToolResult::failure(kGenderRequired, kKaokeTool));
    const auto claimedKe = readInteger(arguments, "claimed_ke");
    const Json excluded = excludedLabels(arguments);
    // Only the exact text candidate_pick is passed on; any other value, or none, becomes memory,
    // so the request carries one of just these two.
    const QString source = readTrimmedText(arguments, "declared_source") == QLatin1String("candidate_pick")
                               ? QStringLiteral("candidate_pick")
                               : QStringLiteral("memory");
    Json body = {{"date", json::toStd(date)},
                 {"time", json::toStd(time)},
                 {"gender", json::toStd(*gender)},
                 {"sect", readInteger(arguments, "sect").value_or(1)},
                 {"declared_shichen", json::toStd(branch)},
                 {"answers", answerRecords(arguments)},
                 {"reveal", readBool(arguments, "reveal").value_or(false)},
                 {"include_eight_ke", readBool(arguments, "include_eight_ke").value_or(true)},
                 {"declared_source", json::toStd(source)}};
    if (claimedKe)
        body["claimed_ke"] = *claimedKe;
    if (!excluded.empty())
        body["exclude_labels"] = excluded;
    body.update(zone);
    backend_.requestKaokeVerify(body, context, kaokeHandler(QStringLiteral("验盘失败: "), done, [](const Json &answer) {
        Json data = {{"mode", "verify"}};
        for (const char *key : {"declared_shichen", "declared_range", "declared_source", "excluded_labels",
                                "candidate_shichen", "candidate_count", "question"})
            copyField(data, answer, key);
        // These are set only when the answer has them, and are then copied as they are, a null
        // included.
        for (const char *key : {"eight_ke", "claimed_ke", "result", "disclaimer"}) {
            if (answer.contains(key))
                data[key] = answer.at(key);
        }
        copyField(data, answer, "notice");
        data["usage_hint"] = json::toStd(verifyHint(answer));
        return data;
    }));
}
