/*
 * Turns the model's arguments into three kinds of Jyotish request and the server's answers into
 * tool results. Each execute reads the birth data, checks what its request needs, builds a JSON
 * body and hands the backend a handler made by answerHandler. That handler applies the same
 * sequence of checks for all three tools and calls the tool's own build function only when there
 * is text to show. Failures before the request and failures in the answer both reach the caller
 * through done.
 */
#include "tools/jyotish_executors.h"

#include "services/backend/backend_client.h"

#include <algorithm>

namespace {

// The birth moment and place every Jyotish request starts with.
struct JyotishBirth
{
    QString date;
    QString time;
    double longitude = 0;
    double latitude = 0;
    // Hours; also the value readBirth falls back to when the argument is missing or cannot be read
    // as a number.
    double utcOffset = 8;

    Json body() const
    {
        // Date and time go out as one string, for example "1990-05-01 08:30". Their format is not
        // checked on this side, only that neither is blank.
        return {{"birth", json::toStd(date + QLatin1Char(' ') + time)},
                {"tz", utcOffset},
                {"lat", latitude},
                {"lon", longitude}};
    }
};

// The common checks; a failure text when they do not pass.
std::optional<QString> readBirth(const Json &arguments, const QString &coordinatesMissing, JyotishBirth &birth)
{
    // Fields are filled as the checks proceed, so birth is complete only when none is returned;
    // callers must stop on a failure text.
    birth.date = readTrimmedText(arguments, "birth_date");
    birth.time = readTrimmedText(arguments, "birth_time");
    if (birth.date.isEmpty() || birth.time.isEmpty())
        return QStringLiteral("缺少出生日期或时间");
    const auto longitude = readLooseNumber(arguments, "longitude");
    const auto latitude = readLooseNumber(arguments, "latitude");
    // The text comes from the caller because each tool explains differently why it needs
    // coordinates.
    if (!longitude || !latitude)
        return coordinatesMissing;
    // The limits themselves are accepted: longitude 180 and latitude -90 pass.
    if (*longitude < -180 || *longitude > 180 || *latitude < -90 || *latitude > 90)
        return QStringLiteral("经纬度超出范围");
    birth.longitude = *longitude;
    birth.latitude = *latitude;
    birth.utcOffset = readLooseNumber(arguments, "utc_offset").value_or(8);
    return std::nullopt;
}

// The server's reason under key; a structured one as compact JSON.
QString reasonAt(const Json &answer, const char *key)
{
    const auto it = answer.find(key);
    // A null counts as no reason, which lets verdictFailure go on to its next source.
    return it == answer.end() || it->is_null() ? QString() : json::compactText(*it);
}

// The server's own verdict: "ok" must be exactly true.
std::optional<QString> verdictFailure(const Json &answer, const QString &prefix)
{
    const auto ok = answer.find("ok");
    // A missing "ok", the string "true" or any value other than the boolean counts as a failure.
    if (ok != answer.end() && *ok == Json(true))
        return std::nullopt;
    // "detail" wins over "error"; the fixed text appears only when both are absent, null or empty.
    QString reason = reasonAt(answer, "detail");
    if (reason.isEmpty())
        reason = reasonAt(answer, "error");
    return prefix + (reason.isEmpty() ? QStringLiteral("未知错误") : reason);
}

struct JyotishCall
{
    // The members are filled by position in each execute, so their order here must match those
    // initialiser lists.
    QString tool;
    QString exceptionPrefix;
    QString requestFailed;  // when the answer is none
    QString verdictPrefix;
    // Key of the answer field that must hold non-blank text; "text" or "datablock" in the calls
    // below.
    const char *textKey;
    QString emptyText;
    // Builds data from the answer and its text.
    std::function<Json(const Json &answer, const QString &text)> build;
};

// Awaits one Jyotish request and turns its answer into the tool's result.
BackendClient::JyotishDone answerHandler(JyotishCall call, ToolDone done)
{
    // The handler owns call and done because it can run after execute has returned and its locals
    // are gone. It has its own guard for the same reason: the one in execute no longer covers it
    // by then. The inner lambda may capture by reference, since guarded runs it at once.
    return [call = std::move(call), done = std::move(done)](const std::optional<Json> &answer) {
        guarded(call.tool, call.exceptionPrefix, done, [&] {
            if (!answer)
                return done(ToolResult::failure(call.requestFailed, call.tool));
            // The order matters: the answer must exist before its verdict is read, and a refusal
            // should report the server's reason rather than the empty-text message.
            if (const auto failure = verdictFailure(*answer, call.verdictPrefix))
                return done(ToolResult::failure(*failure, call.tool));
            const auto it = answer->find(call.textKey);
            // Text of another JSON type is treated like missing text, so build receives only a
            // string with visible content. It is passed on untrimmed.
            const QString text = it == answer->end() || !it->is_string() ? QString() : json::toQString(it->get<std::string>());
            if (text.trimmed().isEmpty())
                return done(ToolResult::failure(call.emptyText, call.tool));
            done(ToolResult::ok(call.build(*answer, text), call.tool));
        });
    };
}

void copyFields(Json &data, const Json &answer, std::initializer_list<const char *> keys)
{
    // Keys the answer lacks still appear in data, as null.
    for (const char *key : keys)
        copyField(data, answer, key);
}

// Sent to the model along with the data block in question mode. It also covers the user who gave
// birth data but asked nothing: the model is then told to call again with mode "full" and volume
// 0.
const QString kQaNote = QStringLiteral(
    "这是排盘数据块，不是分析结论。请按【主题问答】体裁作答：先直接回答（1–3 句）→ 再给依据（2–3 条，说清从哪看出来）→ 最后给边界。"
    "⛔ 不写「第 N 册」抬头、不写五块结构、不写摘要块、不列婚期分档表。⛔ 不得自行推算数据块里没有的数字或日期。"
    "⚠️ 但若用户**只报了出生信息、没有提出任何具体问题**（如「帮我用印度占星分析一下」），那他要的是**完整分析**⇒ 本体裁不对，"
    "应改用 mode=\"full\", volume=0 重新调用一次。（若用户确实问了一个具体问题，忽略本句。）");
const QString kFullNote = QStringLiteral(
    "这是排盘数据块，不是分析结论。请严格按系统提示词的分册结构撰写；⛔ 不得自行推算数据块里没有的数字或日期。");

}  // namespace

void JyotishCandidatesTool::execute(Json arguments, QObject *context, ToolDone done)
{
    const QString tool = name();
    const QString exceptionPrefix = QStringLiteral("生时候选盘异常：");
    guarded(tool, exceptionPrefix, done, [&] {
        JyotishBirth birth;
        if (const auto failure =
                readBirth(arguments, QStringLiteral("缺少出生地经纬度。候选盘同样需要经纬度才能算上升。"), birth))
            return done(ToolResult::failure(*failure, tool));
        const QString gender = readTrimmedText(arguments, "gender");
        if (gender.isEmpty())
            return done(ToolResult::failure(QStringLiteral("缺少性别，请明确询问用户。"), tool));
        // Only a concern that cannot be read at all becomes "general"; trimming and lower-casing
        // happen after that choice.
        const QString concern = readText(arguments, "concern").value_or(QStringLiteral("general")).trimmed().toLower();
        // Out-of-range spans are pulled to the nearest limit instead of being refused: 2 becomes 5
        // and 90 becomes 60.
        const qint64 span = std::clamp<qint64>(readLooseInteger(arguments, "span", 20), 5, 60);

        Json body = birth.body();
        body["gender"] = json::toStd(gender);
        body["concern"] = json::toStd(concern);
        body["span"] = span;
        body["max_candidates"] = 8;
        JyotishCall call{tool, exceptionPrefix, QStringLiteral("生时候选盘请求失败（网络或后端异常）"),
                         QStringLiteral("生时候选盘失败："), "text", QStringLiteral("后端返回的候选盘摘要为空"),
                         [](const Json &answer, const QString &text) {
                             // "chars" is QString's length, which counts UTF-16 units and not
                             // bytes.
                             Json data = {{"candidates_text", json::toStd(text)}, {"chars", text.size()}};
                             copyFields(data, answer,
                                        {"concern", "concern_cn", "total_segments", "shown", "truncated", "candidates"});
                             data["_note"] =
                                 "这是**候选盘摘要**，不是定刻结论。先讲所有候选一致的部分，再挑 1–2 个真正不同的项问用户；"
                                 "⛔ 不得说「您的出生时间就是 X」，⛔ 不得把「距边界多少度」这类术语给用户看。";
                             return data;
                         }};
        // done is copied, not moved, because guarded still needs it to report an exception thrown
        // while the request is being started.
        backend_.computeJyotishCandidates(body, context, answerHandler(std::move(call), done));
    });
}

void JyotishPeriodsTool::execute(Json arguments, QObject *context, ToolDone done)
{
    const QString tool = name();
    const QString exceptionPrefix = QStringLiteral("日级运限异常：");
    guarded(tool, exceptionPrefix, done, [&] {
        JyotishBirth birth;
        if (const auto failure = readBirth(arguments, QStringLiteral("缺少出生地经纬度，无法计算运限"), birth))
            return done(ToolResult::failure(*failure, tool));
        const QString dateFrom = readTrimmedText(arguments, "date_from");
        // Only the start date is required; a blank date_to is passed on as an empty string.
        if (dateFrom.isEmpty())
            return done(ToolResult::failure(
                QStringLiteral("缺少 date_from。请明确用户要查哪一天（格式 YYYY-MM-DD）。"), tool));

        Json body = birth.body();
        // Unlike the other two tools, this one does not insist on a gender and sends an empty
        // string without it.
        body["gender"] = json::toStd(readTrimmedText(arguments, "gender"));
        body["now"] = "";
        body["date_from"] = json::toStd(dateFrom);
        body["date_to"] = json::toStd(readTrimmedText(arguments, "date_to"));
        JyotishCall call{tool, exceptionPrefix, QStringLiteral("日级运限请求失败（网络或后端异常）"),
                         QStringLiteral("日级运限计算失败："), "text", QStringLiteral("后端返回的运限文本为空"),
                         [](const Json &answer, const QString &text) {
                             Json data = {{"periods_text", json::toStd(text)}, {"chars", text.size()}};
                             copyFields(data, answer,
                                        {"mode", "granularity", "layers", "moon_nak", "sookshma_today", "periods"});
                             data["_note"] =
                                 "这是**运限时间骨架**，只说明「该时段由谁主管」，不是吉凶结论。回答要点：① 先给用户问的那一天/那段的主管层级；"
                                 "② 若跨多个 Sookshma 段，要说清「哪几天到哪几天是谁」，不要笼统说「这段时间是 X」；"
                                 "③ 吉凶必须结合该主管星在本命的位置/庙旺/宫主性质，数据块里有才讲，没有就说没有。"
                                 "⛔ 不得自己推算日期，⛔ 不得把 Prana（小时级）当成「几月几号」讲给用户。";
                             return data;
                         }};
        backend_.computeJyotishPeriods(body, context, answerHandler(std::move(call), done));
    });
}

namespace {

QStringList focusDomains(const Json &arguments)
{
    QStringList pieces;
    // Accepts a JSON list or a comma-separated string. "Career, ,Marriage" gives "career" and
    // "marriage"; order and duplicates are kept.
    if (const Json *focus = argumentAt(arguments, "focus"); focus && focus->is_array()) {
        for (const Json &element : *focus)
            pieces << json::textForm(element);
    } else {
        // Without a focus the split yields one empty piece, which the loop below drops, so the
        // result is an empty list.
        pieces = (focus ? json::textForm(*focus) : QString()).split(QLatin1Char(','));
    }
    QStringList domains;
    for (const QString &piece : pieces) {
        const QString domain = piece.trimmed().toLower();
        if (!domain.isEmpty())
            domains << domain;
    }
    return domains;
}

}  // namespace

void JyotishTool::execute(Json arguments, QObject *context, ToolDone done)
{
    const QString tool = name();
    const QString exceptionPrefix = QStringLiteral("印度占星计算异常：");
    guarded(tool, exceptionPrefix, done, [&] {
        JyotishBirth birth;
        if (const auto failure = readBirth(
                arguments,
                QStringLiteral("缺少出生地经纬度。印度占星必须有精确经纬度才能定上升星座——请向用户确认出生城市，或直接问经度/纬度。"),
                birth))
            return done(ToolResult::failure(*failure, tool));
        const QString gender = readTrimmedText(arguments, "gender");
        if (gender.isEmpty())
            return done(ToolResult::failure(
                QStringLiteral("缺少性别。婚恋、子女、D7/D9 的解读都依赖性别，请明确询问用户。"), tool));
        // Missing counts as 0, and 7 becomes 4.
        const qint64 volume = std::clamp<qint64>(readLooseInteger(arguments, "volume", 0), 0, 4);
        // Anything but "full", in any letter case, falls back to "qa", including a misspelt or
        // missing mode.
        const QString mode = readTrimmedText(arguments, "mode").toLower() == QLatin1String("full")
                                 ? QStringLiteral("full")
                                 : QStringLiteral("qa");
        Json focus = Json::array();
        for (const QString &domain : focusDomains(arguments))
            focus.push_back(json::toStd(domain));

        Json body = birth.body();
        body["gender"] = json::toStd(gender);
        body["now"] = json::toStd(readTrimmedText(arguments, "now"));
        body["place"] = json::toStd(readTrimmedText(arguments, "place"));
        body["volume"] = volume;
        body["mode"] = json::toStd(mode);
        body["focus"] = focus;
        JyotishCall call{tool, exceptionPrefix, QStringLiteral("印度占星排盘请求失败（网络或后端异常）"),
                         QStringLiteral("印度占星排盘失败："), "datablock", QStringLiteral("后端返回的数据块为空"),
                         [volume, mode](const Json &answer, const QString &text) {
                             Json data = {{"datablock", json::toStd(text)}, {"chars", text.size()}};
                             const auto givenVolume = answer.find("volume");
                             // The server's value wins over the requested one, which stands in
                             // only when the answer has none or null; "mode" below follows the
                             // same rule.
                             data["volume"] =
                                 givenVolume != answer.end() && !givenVolume->is_null() ? *givenVolume : Json(volume);
                             const auto givenMode = answer.find("mode");
                             data["mode"] = givenMode != answer.end() && !givenMode->is_null() ? *givenMode
                                                                                                : Json(json::toStd(mode));
                             // Without a chart object the key is left out altogether, in contrast
                             // to copyFields, which would write null.
                             if (const auto chart = answer.find("chart"); chart != answer.end() && chart->is_object())
                                 data["jyotish_chart"] = *chart;
                             // The note follows the requested mode, even if the answer reports
                             // another one in data["mode"].
                             data["_note"] = json::toStd(mode == QLatin1String("full") ? kFullNote : kQaNote);
                             return data;
                         }};
        backend_.computeJyotishDatablock(body, context, answerHandler(std::move(call), done));
    });
}
