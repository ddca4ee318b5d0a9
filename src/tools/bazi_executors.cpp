/*
 * Runs two tools that turn a birth date and time into charts from the backend: one sends a single
 * request, the other a chain of requests at shifted birth times. Both read their input through
 * readBaziArguments, which gives either the arguments or a failure text, and build the request
 * with chartBody. Results and failures leave through the done callback. An answer handler has its
 * own guarded call, since it may run after the one around execute has ended. The chain keeps its
 * state in a shared CandidateRun and sends the next request only once an answer has been stored.
 */
#include "tools/bazi_executors.h"

#include "services/backend/backend_client.h"
#include "tools/bazi_slimming.h"
#include "tools/birth_time.h"
#include "tools/chart_executor.h"

#include <algorithm>
#include <memory>
#include <variant>

namespace {

// The input once checked, with date and time as the user gave them. An empty optional means the
// argument was not given, and chartBody then leaves the field out.
struct BaziArguments
{
    QString date;
    QString time;
    QString gender;
    std::optional<double> longitude;
    std::optional<double> latitude;
    qint64 sect = 1;
    bool trueSolarTime = false;
    std::optional<double> standardMeridian;
    std::optional<double> utcOffset;
    std::optional<bool> dst;
};

// Lets both tools share one reader and still word their failures differently. The suffixes are
// used only when the reader is told to quote values.
struct FailureTexts
{
    QString missingTail;
    QString invalid;
    QString datePrefix;  // followed by the quoted value and dateSuffix, or alone
    QString dateSuffix;
    QString timePrefix;
    QString timeSuffix;
};

QString quoted(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// Normalises the gender into the arguments, checks them and reads them; a
// failure text when they do not pass.
std::variant<BaziArguments, QString> readBaziArguments(const QString &toolName, Json &arguments,
                                                       const FailureTexts &texts, bool quoteValues)
{
    // The converted gender is written back before the check, so the check and the read further
    // down see the same value: "M" becomes 男. A gender that is not a text is left for the check to
    // judge.
    if (const Json *gender = argumentAt(arguments, "gender"); gender && gender->is_string()) {
        const QString given = json::toQString(gender->get<std::string>());
        const QString normalised = normaliseGender(given);
        if (normalised != given)
            arguments["gender"] = json::toStd(normalised);
    }
    if (const auto failure = specCheckFailure(toolName, arguments, texts.missingTail, texts.invalid))
        return *failure;

    BaziArguments read;
    // These dereferences, and the one for gender below, need the argument to be present, so they
    // must stay behind the check above. An empty optional here would be undefined behaviour.
    read.date = *readText(arguments, "birth_date");
    read.time = *readText(arguments, "birth_time");
    if (!isBirthDate(read.date))
        return texts.datePrefix + (quoteValues ? quoted(read.date) + texts.dateSuffix : QString());
    if (!isClockTime(read.time))
        return texts.timePrefix + (quoteValues ? quoted(read.time) + texts.timeSuffix : QString());
    read.gender = *readText(arguments, "gender");
    read.longitude = readNumber(arguments, "longitude");
    read.latitude = readNumber(arguments, "latitude");
    read.sect = readInteger(arguments, "sect").value_or(1);
    // An explicit flag wins. Without one, the correction is on only when both coordinates were
    // given: longitude and latitude give true, longitude alone gives false.
    read.trueSolarTime =
        readBool(arguments, "is_truesolartime").value_or(read.longitude.has_value() && read.latitude.has_value());
    read.standardMeridian = readNumber(arguments, "standardMeridianLongitude");
    read.utcOffset = readNumber(arguments, "utc_offset");
    read.dst = readBool(arguments, "is_dst");
    return read;
}

// Date and time are separate parameters because the candidate run sends shifted ones while the
// rest of the input stays the same. Optional values are omitted rather than sent as null, and some
// names change on the way, such as standardMeridianLongitude to standard_meridian_longitude.
Json chartBody(const BaziArguments &a, const QString &date, const QString &time)
{
    Json body = {{"date", json::toStd(date)},
                 {"time", json::toStd(time)},
                 {"gender", json::toStd(a.gender)},
                 {"sect", a.sect},
                 {"is_truesolartime", a.trueSolarTime}};
    if (a.longitude)
        body["longitude"] = *a.longitude;
    if (a.latitude)
        body["latitude"] = *a.latitude;
    if (a.standardMeridian)
        body["standard_meridian_longitude"] = *a.standardMeridian;
    if (a.utcOffset)
        body["utc_offset"] = *a.utcOffset;
    if (a.dst)
        body["is_dst"] = *a.dst;
    return body;
}

// Never fails: a map that is no object or lacks the key gives a shared null, so lookups can be
// nested without tests between them. The result is a reference, so map must outlive its use; do
// not pass a temporary.
const Json &member(const Json &map, const char *key)
{
    static const Json null;
    if (!map.is_object())
        return null;
    const auto it = map.find(key);
    return it == map.end() ? null : *it;
}

}  // namespace

void BaziTool::execute(Json arguments, QObject *context, ToolDone done)
{
    const QString tool = name();
    const QString exceptionPrefix = QStringLiteral("八字计算失败: ");
    guarded(tool, exceptionPrefix, done, [&] {
        const FailureTexts texts{
            QStringLiteral(". Please provide all required parameters and retry. Required: birth_date (YYYY-MM-DD), "
                           "birth_time (HH:mm), gender (男/女 or male/female)."),
            QStringLiteral("Parameter validation failed. Please check parameter types and values."),
            QStringLiteral("birth_date format error: "),
            QStringLiteral(" is not valid. Must be exactly YYYY-MM-DD (e.g., 1990-05-15). Please check and retry with "
                           "the correct format."),
            QStringLiteral("birth_time format error: "),
            QStringLiteral(" is not valid. Must be exactly HH:mm (e.g., 12:00, 08:30). Please check and retry with the "
                           "correct format."),
        };
        auto read = readBaziArguments(tool, arguments, texts, true);
        // The reader's variant holds a text only on failure, so the std::get further down cannot
        // throw once this has returned.
        if (const QString *failure = std::get_if<QString>(&read))
            return done(ToolResult::failure(*failure, tool));
        const BaziArguments a = std::get<BaziArguments>(read);

        const auto parts = splitDateTime(a.date, a.time);
        if (!parts)
            return done(ToolResult::failure(QStringLiteral("出生日期或时间格式错误"), tool));
        for (const QString &part : parts->date)
            partValue(part);
        // Worked out before the request, for the boundary warning that is added when the answer
        // comes.
        const int hour = partValue(parts->time[0]);
        const int minute = partValue(parts->time[1]);

        // Captures copies, because execute's locals may be gone by the time the answer arrives.
        backend_.requestBaziChart(chartBody(a, a.date, a.time), context, [=](const Json &answer) {
            guarded(tool, exceptionPrefix, done, [&] {
                if (const auto error = chartError(answer))
                    return done(chartFailure(tool, QStringLiteral("八字排盘失败: "), *error));
                const Json &chart = member(answer, "chart_data");
                // Starts from the input as the user gave it, then adds fields from two levels of
                // the answer: four from inside chart_data and three from beside it.
                Json data = {{"birth_date", json::toStd(a.date)},
                             {"birth_time", json::toStd(a.time)},
                             {"gender", json::toStd(a.gender)},
                             {"longitude", orNull(a.longitude)},
                             {"latitude", orNull(a.latitude)},
                             {"is_truesolartime", a.trueSolarTime},
                             {"sect", a.sect}};
                for (const char *key : {"bazi", "lunar", "solar", "yun"})
                    copyField(data, chart, key);
                for (const char *key : {"bazi_chart", "paipan_result", "rule_engine_analysis"})
                    copyField(data, answer, key);
                addBoundaryWarning(data, hour, minute,
                                   QStringLiteral("钟表误差十几分钟或真太阳时校正都可能换时辰。"),
                                   QStringLiteral("calculate_bazi_candidates"));
                done(ToolResult::ok(std::move(data), tool));
            });
        });
    });
}

namespace {

// One candidate request after another; the first failure ends the call.
struct CandidateRun
{
    // A reference, so the client must outlive the run, which lasts until the final answer handler
    // lets go of it.
    BackendClient &backend;
    QObject *context;
    ToolDone done;
    BaziArguments arguments;
    int range;
    // The next shift to request. It climbs from -range to range, so a range of 2 gives -2, -1, 0,
    // 1, 2 and thus five charts.
    int offset;
    // In order of offset, since only one request is under way at a time.
    Json candidates = Json::array();
};

const QString kCandidatesTool = QStringLiteral("calculate_bazi_candidates");
const QString kCandidatesFailure = QStringLiteral("八字候选盘计算失败: ");

// What the note says about the birthplace correction: a place is given
// only with both coordinates, and the correction runs only when asked for.
QString correctionNote(const BaziArguments &a)
{
    // Tested before the flag, so a call that asks for the correction but gives only a longitude
    // still gets this text.
    if (!a.longitude || !a.latitude)
        return QStringLiteral("未提供出生地，未做真太阳时校正，时辰交界处建议补出生地重算。");
    if (!a.trueSolarTime)
        return QStringLiteral("已提供出生地，但未开启真太阳时校正，时辰交界处建议开启校正后重算。");
    return QStringLiteral("已按出生地做真太阳时校正。");
}

// Reached only after the last offset succeeded. The birth date and time reported here are the
// unshifted ones; each candidate carries its own shifted pair.
void finishCandidates(const CandidateRun &run)
{
    const BaziArguments &a = run.arguments;
    const QString note =
        QStringLiteral("共 %1 张候选盘，每张仅时柱不同（临界子时可能日柱也不同）。请结合命主的真实人生经历"
                       "（兄弟姐妹数与排行、子女、父母、婚姻、重大事件应期、性格）逐张比对，找出最贴合者，并让命主本人确认。")
            .arg(run.candidates.size()) +
        correctionNote(a);
    Json data = {{"birth_date", json::toStd(a.date)},
                 {"birth_time", json::toStd(a.time)},
                 {"gender", json::toStd(a.gender)},
                 {"candidate_range", run.range},
                 {"is_truesolartime", a.trueSolarTime},
                 {"candidates", run.candidates},
                 {"note", json::toStd(note)}};
    run.done(ToolResult::ok(std::move(data), kCandidatesTool));
}

// Sends one request and lets its answer handler call this function again, which makes a loop
// without blocking. The handler's copy of the shared pointer keeps the run alive between requests.
void requestNextCandidate(std::shared_ptr<CandidateRun> run)
{
    if (run->offset > run->range)
        return finishCandidates(*run);
    // Copied and captured with the shifted time, so the stored entry describes the request it
    // answers whatever the run's counter holds by then.
    const int offset = run->offset;
    const ShiftedBirthTime shifted = shiftBirthTime(run->arguments.date, run->arguments.time, offset);
    run->backend.requestBaziChart(
        chartBody(run->arguments, shifted.date, shifted.time), run->context, [run, offset, shifted](const Json &answer) {
            guarded(kCandidatesTool, kCandidatesFailure, run->done, [&] {
                // Ends the chain: no further request is sent, and the charts gathered so far are
                // not reported.
                if (const auto error = chartError(answer))
                    return run->done(chartFailure(kCandidatesTool, kCandidatesFailure, *error));
                const Json &chart = member(answer, "chart_data");
                const Json &pillars = member(chart, "bazi");
                // Parts missing from the answer become null through member, so the entry keeps its
                // shape. Only the rule engine analysis is slimmed; the other parts go in whole.
                run->candidates.push_back({{"offset", offset},
                                           {"label", json::toStd(candidateLabel(offset))},
                                           {"shifted_time", json::toStd(shifted.time)},
                                           {"shifted_date", json::toStd(shifted.date)},
                                           {"time_pillar", member(pillars, "time")},
                                           {"pillars", pillars},
                                           {"dayun_start", member(member(chart, "yun"), "start_date")},
                                           {"paipan", member(answer, "paipan_result")},
                                           {"rule_engine_analysis",
                                            slimBaziResult(member(answer, "rule_engine_analysis"))}});
                // Must come before the next call, or the same offset would be requested without
                // end.
                ++run->offset;
                requestNextCandidate(run);
            });
        });
}

}  // namespace

void BaziCandidatesTool::execute(Json arguments, QObject *context, ToolDone done)
{
    const QString tool = name();
    guarded(tool, kCandidatesFailure, done, [&] {
        const FailureTexts texts{
            QStringLiteral(". Required: birth_date (YYYY-MM-DD), birth_time (HH:mm), gender (男/女)."),
            QStringLiteral("Parameter validation failed."),
            QStringLiteral("birth_date 格式错误，必须为 YYYY-MM-DD"),
            {},
            QStringLiteral("birth_time 格式错误，必须为 HH:mm"),
            {},
        };
        // Values are not quoted here, so a bad date gives the prefix alone and the two suffixes
        // above can stay empty.
        auto read = readBaziArguments(tool, arguments, texts, false);
        if (const QString *failure = std::get_if<QString>(&read))
            return done(ToolResult::failure(*failure, tool));
        // Absent or 0 gives 1, and 9 gives 3, so a call makes three to seven requests. Clamping
        // comes before the cast to int, as a large value could otherwise change when narrowed.
        const int range = int(std::clamp<qint64>(readInteger(arguments, "candidate_range").value_or(1), 1, 3));
        auto run = std::make_shared<CandidateRun>(
            CandidateRun{backend_, context, done, std::get<BaziArguments>(read), range, -range});
        // The date must take apart before anything is sent.
        shiftBirthTime(run->arguments.date, run->arguments.time, 0);
        requestNextCandidate(run);
    });
}
