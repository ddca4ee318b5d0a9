/*
 * Runs three chart requests against the backend: one natal chart, a set of natal charts at shifted
 * birth times, and a transit query over a date span. Each tool validates its arguments, builds a
 * body, and finishes through done in a later callback. The two natal tools share ChartSettings and
 * placeEcho, so their requests and replies keep the same shape. The candidate tool fans out into
 * several requests whose callbacks fill one shared batch, and the last answer to arrive builds the
 * reply.
 */
#include "tools/qizheng_executors.h"

#include "core/log.h"
#include "services/backend/backend_client.h"
#include "tools/birth_time.h"

#include <algorithm>
#include <memory>

namespace {

QString quoted(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// The place, zone and modes every natal chart request carries.
struct ChartSettings
{
    double longitude = 0;
    double latitude = 0;
    QString timezone;
    // The mode defaults repeat the fallbacks in read(), so a change to one belongs in both.
    qint64 mansionMode = 0;
    qint64 lifeMode = 1;
    qint64 selfMode = 0;
    qint64 adjustMode = 0;

    // Absent values fall back silently, coordinates to 0, so the natal tools run their argument
    // check before calling this.
    static ChartSettings read(const Json &arguments)
    {
        ChartSettings s;
        s.longitude = readNumber(arguments, "longitude").value_or(0);
        s.latitude = readNumber(arguments, "latitude").value_or(0);
        s.timezone = readText(arguments, "timezone").value_or(QStringLiteral("Asia/Shanghai"));
        s.mansionMode = readInteger(arguments, "mansion_mode").value_or(0);
        s.lifeMode = readInteger(arguments, "life_mode").value_or(1);
        s.selfMode = readInteger(arguments, "self_mode").value_or(0);
        s.adjustMode = readInteger(arguments, "adjust_mode").value_or(0);
        return s;
    }

    // Date and time are parameters, not members, so that one set of settings can serve several
    // shifted birth times.
    Json body(const QString &date, const QString &time, bool transitHistory) const
    {
        return {{"birth_date", json::toStd(date)},
                {"birth_time", json::toStd(time)},
                {"longitude", longitude},
                {"latitude", latitude},
                {"timezone", json::toStd(timezone)},
                {"mansion_mode", mansionMode},
                {"life_mode", lifeMode},
                {"self_mode", selfMode},
                {"adjust_mode", adjustMode},
                {"include_transit_history", transitHistory}};
    }
};

Json placeEcho(const QString &date, const QString &time, const ChartSettings &settings)
{
    return {{"birth_date", json::toStd(date)},
            {"birth_time", json::toStd(time)},
            {"longitude", settings.longitude},
            {"latitude", settings.latitude}};
}

}  // namespace

void QizhengTool::execute(Json arguments, QObject *context, ToolDone done)
{
    const QString tool = name();
    const QString prefix = QStringLiteral("七政四余排盘失败: ");
    guarded(tool, prefix, done, [&] {
        if (const auto failure = standardSpecCheckFailure(tool, arguments))
            return done(ToolResult::failure(*failure, tool));
        const QString date = *readText(arguments, "birth_date");
        const QString time = *readText(arguments, "birth_time");
        // These checks also protect the callback, which cuts the hour and minute out of the time
        // by position.
        if (!isBirthDate(date))
            return done(ToolResult::failure(
                QStringLiteral("birth_date format error: ") + quoted(date) +
                    QStringLiteral(" is not valid. Must be exactly YYYY-MM-DD (e.g., 1975-04-05). Please check and "
                                   "retry with the correct format."),
                tool));
        if (!isClockTime(time))
            return done(ToolResult::failure(
                QStringLiteral("birth_time format error: ") + quoted(time) +
                    QStringLiteral(" is not valid. Must be exactly HH:mm (e.g., 00:40, 14:30). Please check and retry "
                                   "with the correct format."),
                tool));
        const ChartSettings settings = ChartSettings::read(arguments);
        Json body = settings.body(date, time, readFlag(arguments, "include_transit_history"));
        // Sent only when given, so the body carries no invented offset or daylight-saving value.
        if (const auto utcOffset = readOptionalNumber(arguments, "utc_offset"))
            body["utc_offset"] = *utcOffset;
        if (const auto dst = readOptionalFlag(arguments, "is_dst"))
            body["is_dst"] = *dst;

        backend_.requestQizhengChart(body, context, [=](const Json &answer) {
            // Guarded again because this runs after the outer guard may already have returned.
            guarded(tool, prefix, done, [&] {
                if (const auto error = chartError(answer))
                    return done(chartFailure(tool, prefix, *error));
                Json data = placeEcho(date, time, settings);
                for (const char *key : {"chart_text", "chart_data", "qizheng_chart", "qizheng_detail"})
                    copyField(data, answer, key);
                // Relies on the HH:mm form checked above: 14:30 gives 14 from left(2) and 30 from
                // mid(3). The last argument names the tool that computes the neighbouring charts.
                addBoundaryWarning(data, partValue(time.left(2)), partValue(time.mid(3)),
                                   QStringLiteral("时辰一换命宫即换，整盘根基会变。"),
                                   QStringLiteral("calculate_qizheng_candidates"));
                done(ToolResult::ok(std::move(data), tool));
            });
        });
    });
}

namespace {

// The candidate requests of one call; results land in their offset's slot.
struct CandidateBatch
{
    // Held by reference, so the backend client must outlive the outstanding requests.
    BackendClient &backend;
    QObject *context;
    ToolDone done;
    QString date;
    QString time;
    ChartSettings settings;
    int range = 1;
    // Sized in full before the first request and never resized, so an index stays valid and the
    // size is the number of answers to wait for.
    std::vector<Json> candidates;
    // Counts answers, good or bad. It is a plain int, so the callbacks must not run concurrently.
    int finished = 0;
};

const QString kCandidatesTool = QStringLiteral("calculate_qizheng_candidates");
const QString kCandidatesFailure = QStringLiteral("七政候选盘计算失败: ");

// Runs once all slots are answered. A slot counts as failed when it has an error key, and failed
// slots stay in the list beside the good ones.
void finishBatch(const CandidateBatch &batch)
{
    int failures = 0;
    Json list = Json::array();
    for (const Json &candidate : batch.candidates) {
        failures += candidate.contains("error") ? 1 : 0;
        list.push_back(candidate);
    }
    // Only a total failure fails the call, with the first slot's message standing for all. With
    // three slots, two failures still give an ok result and three do not. front() is valid because
    // a batch has at least three slots.
    if (failures == int(batch.candidates.size()))
        return batch.done(ToolResult::failure(
            kCandidatesFailure + json::toQString(batch.candidates.front().at("error").get<std::string>()),
            kCandidatesTool));
    QString note = QStringLiteral("共 %1 张候选七政盘，每张命宫/命度/限度不同（命宫由太阳黄经+时支定，时辰换则命宫换；时辰内稳定）。"
                                  "请结合命主真实经历（限运应期、太阳↔父/月↔母等星体六亲、文星拱命/紫微照命等格局、四余吉凶）"
                                  "逐张比对，找出最贴合者，并让命主本人确认。")
                       .arg(list.size());
    // The number in the note covers failed slots too, so this sentence tells the reader to look at
    // the successful ones.
    if (failures > 0)
        note += QStringLiteral("注意：部分候选盘排盘失败，请重点看成功者。");
    // Echoes the birth time as given; each candidate carries its own shifted date and time.
    Json data = placeEcho(batch.date, batch.time, batch.settings);
    data["candidate_range"] = batch.range;
    data["candidates"] = std::move(list);
    data["note"] = json::toStd(note);
    batch.done(ToolResult::ok(std::move(data), kCandidatesTool));
}

void startCandidate(const std::shared_ptr<CandidateBatch> &batch, int index)
{
    // The middle slot is the given time: with range 2, indexes 0 to 4 become offsets -2 to 2.
    const int offset = index - batch->range;
    const ShiftedBirthTime shifted = shiftBirthTime(batch->date, batch->time, offset);
    // Filled before the request goes out, because the callback only adds to this object; assigning
    // afterwards could wipe out an answer that had already arrived.
    batch->candidates[index] = {{"offset", offset},
                                {"label", json::toStd(candidateLabel(offset))},
                                {"shifted_date", json::toStd(shifted.date)},
                                {"shifted_time", json::toStd(shifted.time)}};
    // The callback holds its own shared_ptr, which keeps the batch alive after execute returns and
    // until the last callback is released.
    batch->backend.requestQizhengChart(
        batch->settings.body(shifted.date, shifted.time, false), batch->context, [batch, index](const Json &answer) {
            guarded(kCandidatesTool, kCandidatesFailure, batch->done, [&] {
                Json &candidate = batch->candidates[index];
                if (const auto error = chartError(answer)) {
                    // An empty error text is replaced, since this string may become the message of
                    // the whole call in finishBatch.
                    candidate["error"] = json::toStd(error->isEmpty() ? QStringLiteral("排盘失败") : *error);
                } else {
                    copyField(candidate, answer, "chart_text");
                    copyField(candidate, answer, "chart_data");
                }
                // Answers may come in any order. The count reaches the full size on one answer
                // only, so the reply is built once, and an early answer cannot trigger it while
                // others are pending.
                if (++batch->finished == int(batch->candidates.size()))
                    finishBatch(*batch);
            });
        });
}

}  // namespace

void QizhengCandidatesTool::execute(Json arguments, QObject *context, ToolDone done)
{
    const QString tool = name();
    guarded(tool, kCandidatesFailure, done, [&] {
        if (const auto failure = specCheckFailure(
                tool, arguments,
                QStringLiteral(". Required: birth_date (YYYY-MM-DD), birth_time (HH:mm), longitude, latitude."),
                QStringLiteral("Parameter validation failed.")))
            return done(ToolResult::failure(*failure, tool));
        const QString date = *readText(arguments, "birth_date");
        const QString time = *readText(arguments, "birth_time");
        if (!isBirthDate(date))
            return done(ToolResult::failure(QStringLiteral("birth_date 格式错误，必须为 YYYY-MM-DD"), tool));
        if (!isClockTime(time))
            return done(ToolResult::failure(QStringLiteral("birth_time 格式错误，必须为 HH:mm"), tool));
        // Clamped as a 64-bit value before narrowing, so a huge number cannot wrap: 0 becomes 1
        // and 9 becomes 3. A call therefore makes between three and seven requests.
        const int range = int(std::clamp<qint64>(readInteger(arguments, "candidate_range").value_or(1), 1, 3));
        const ChartSettings settings = ChartSettings::read(arguments);
        shiftBirthTime(date, time, 0);  // the date must take apart before anything is sent

        // The initialisers follow the field order of CandidateBatch, so a new field must go in at
        // the matching place. Range 3 gives seven slots, and finished keeps its default of 0.
        auto batch = std::make_shared<CandidateBatch>(CandidateBatch{backend_, context, done, date, time, settings, range,
                                                                     std::vector<Json>(size_t(2 * range + 1))});
        for (int i = 0; i < int(batch->candidates.size()); ++i)
            startCandidate(batch, i);
    });
}

void QiZhengTransitTool::execute(Json arguments, QObject *context, ToolDone done)
{
    const QString tool = name();
    const QString prefix = QStringLiteral("七政四余天体运行查询失败: ");
    guarded(tool, prefix, done, [&] {
        const auto start = readText(arguments, "start_date");
        const auto end = readText(arguments, "end_date");
        // The two dates are tested by hand here, with no argument check ahead as in the natal
        // tools; the remaining arguments are optional.
        if (!start || !end)
            return done(ToolResult::failure(QStringLiteral("必须提供 start_date 和 end_date"), tool));
        const qint64 sampleDays = readInteger(arguments, "sample_days").value_or(7);
        // The log takes the raw argument, so it shows what was passed even where readText yields
        // nothing.
        const Json *birthArgument = argumentAt(arguments, "birth_date");
        logline::info(QStringLiteral("[QiZhengTransitTool] ") + *start + QStringLiteral(" ~ ") + *end +
                      QStringLiteral(", sample_days=") + QString::number(sampleDays) + QStringLiteral(", birth=") +
                      (birthArgument ? json::textForm(*birthArgument) : QStringLiteral("null")));
        const auto birthDate = readText(arguments, "birth_date");
        const auto birthTime = readText(arguments, "birth_time");
        const auto detail = readText(arguments, "detail");
        // Built separately from ChartSettings because the coordinate fallbacks differ, and the
        // life, self and adjust modes are constants here: arguments of those names are not read.
        Json body = {{"start_date", json::toStd(*start)},
                     {"end_date", json::toStd(*end)},
                     {"longitude", readNumber(arguments, "longitude").value_or(116.4)},
                     {"latitude", readNumber(arguments, "latitude").value_or(39.9)},
                     {"sample_days", sampleDays},
                     {"timezone", json::toStd(readText(arguments, "timezone").value_or(QStringLiteral("Asia/Shanghai")))},
                     {"mansion_mode", readInteger(arguments, "mansion_mode").value_or(0)},
                     {"life_mode", 1},
                     {"self_mode", 0},
                     {"adjust_mode", 0}};
        // Birth date, birth time and detail are each sent independently, and only when given.
        if (birthDate)
            body["birth_date"] = json::toStd(*birthDate);
        if (birthTime)
            body["birth_time"] = json::toStd(*birthTime);
        if (detail)
            body["detail"] = json::toStd(*detail);

        // The init captures unwrap the optionals, so the callback owns plain strings.
        backend_.requestQizhengTransit(body, context, [=, start = *start, end = *end](const Json &answer) {
            guarded(tool, prefix, done, [&] {
                if (const auto error = chartError(answer))
                    return done(chartFailure(tool, prefix, *error, QStringLiteral("查询失败，请检查网络连接")));
                Json data = {{"start_date", json::toStd(start)}, {"end_date", json::toStd(end)}};
                copyField(data, answer, "transit_text");
                copyField(data, answer, "natal_chart_text");
                done(ToolResult::ok(std::move(data), tool));
            });
        });
    });
}
