/*
 * Builds a Qi Men chart request from the tool arguments, sends it to the backend and reshapes the
 * answer into the tool result. Control runs in two stages: execute validates and sends, then the
 * callback turns the answer into a failure or a data object. The effective option values are fixed
 * before sending, so the reply echoes the settings that were really used, defaults included.
 */
#include "tools/qimen_executor.h"

#include "services/backend/backend_client.h"
#include "tools/birth_time.h"

namespace {

// The integer method options: argument, body key, default; in body order.
struct IntegerOption
{
    const char *argument;
    const char *bodyKey;
    qint64 fallback;
};

const IntegerOption kLeadingOptions[] = {
    {"sect", "sect", 1},
    {"qijuFangshi", "qiju_fangshi", 0},
    {"paipanFangshi", "paipan_fangshi", 0},
    {"jigongFangshi", "jigong_fangshi", 1},
    {"usezhongmen", "usezhongmen", 1},
    {"feipanxingmenfeigongFangshi", "feipanxingmenfeigong_fangshi", 0},
    {"feipantianpanfeigongFangshi", "feipantianpanfeigong_fangshi", 0},
    {"anganqufa", "anganqufa", 1},
};

}  // namespace

void QimenTool::execute(Json arguments, QObject *context, ToolDone done)
{
    const QString tool = name();
    const QString exceptionPrefix = QStringLiteral("奇门遁甲计算失败: ");
    guarded(tool, exceptionPrefix, done, [&] {
        // Must stay ahead of the two reads below, which dereference their optionals without a
        // test.
        if (const auto failure = standardSpecCheckFailure(tool, arguments))
            return done(ToolResult::failure(*failure, tool));
        const QString date = *readText(arguments, "date");
        const QString time = *readText(arguments, "time");
        // Kept beside body because the two use different keys: qijuFangshi here is qiju_fangshi in
        // the request, and the reply echoes the argument names.
        Json options = Json::object();  // argument name -> effective value
        Json body = {{"date", json::toStd(date)}, {"time", json::toStd(time)}};
        for (const IntegerOption &option : kLeadingOptions) {
            const qint64 value = readInteger(arguments, option.argument).value_or(option.fallback);
            options[option.argument] = value;
            body[option.bodyKey] = value;
        }
        const auto birthday = readText(arguments, "birthday");
        const auto question = readText(arguments, "question");
        const qint64 jia = readInteger(arguments, "jia").value_or(3);
        const QString yearJiaJu = readText(arguments, "yearJiaJu").value_or(QStringLiteral("sanyuan"));
        const qint64 monthJiaType = readInteger(arguments, "yueJiaQiJuType").value_or(0);
        const QString dayJiaJu = readText(arguments, "dayJiaJu").value_or(QStringLiteral("yiyuan"));
        const auto utcOffset = readNumber(arguments, "utc_offset");
        const auto dst = readBool(arguments, "is_dst");
        // Absent birthday and question go out as empty strings, whereas utc_offset and is_dst
        // below are left out of the body entirely when not given.
        body["birthday"] = json::toStd(birthday.value_or(QString()));
        body["question"] = json::toStd(question.value_or(QString()));
        body["jia"] = jia;
        body["year_jia_ju"] = json::toStd(yearJiaJu);
        body["yue_jia_qi_ju_type"] = monthJiaType;
        body["day_jia_ju"] = json::toStd(dayJiaJu);
        if (utcOffset)
            body["utc_offset"] = *utcOffset;
        if (dst)
            body["is_dst"] = *dst;

        const auto parts = splitDateTime(date, time);
        if (!parts)
            return done(ToolResult::failure(QStringLiteral("日期或时间格式错误"), tool));
        // The values are discarded and the body keeps the original texts; these calls matter only
        // if they raise, which then happens before anything is sent.
        for (const QString &part : parts->date)
            partValue(part);
        for (const QString &part : parts->time)
            partValue(part);

        backend_.requestQimenChart(body, context, [=](const Json &answer) {
            // The callback needs its own guard, because the outer one covers only the code that
            // runs before execute returns.
            guarded(tool, exceptionPrefix, done, [&] {
                if (const auto error = chartError(answer))
                    return done(chartFailure(tool, QStringLiteral("奇门遁甲排盘失败: "), *error));
                const Json chart = answer.value("chart_data", Json());
                Json data = {{"date", json::toStd(date)},
                             {"time", json::toStd(time)},
                             {"birthday", orNull(birthday)},
                             {"question", orNull(question)}};
                // at() raises on an unknown key, so these names must stay among the arguments of
                // kLeadingOptions.
                for (const char *key : {"sect", "qijuFangshi", "paipanFangshi", "jigongFangshi", "usezhongmen"})
                    data[key] = options.at(key);
                data["jia"] = jia;
                // The requested number stays under jia, while the chart's own jia entry is renamed
                // jiaName. The object test is needed because value() raises on a null chart.
                data["jiaName"] = chart.is_object() ? chart.value("jia", Json()) : Json();
                copyField(data, chart, "anchor");
                data["yearJiaJu"] = json::toStd(yearJiaJu);
                data["yueJiaQiJuType"] = monthJiaType;
                data["dayJiaJu"] = json::toStd(dayJiaJu);
                for (const char *key : {"gan_zhi", "solar", "lunar", "jieqi_ju", "shixun"})
                    copyField(data, chart, key);
                // These come from the top level of the answer, unlike the fields above, which sit
                // inside chart_data.
                for (const char *key : {"paipan_result", "rule_engine_analysis", "qimen_chart"})
                    copyField(data, answer, key);
                done(ToolResult::ok(std::move(data), tool));
            });
        });
    });
}
