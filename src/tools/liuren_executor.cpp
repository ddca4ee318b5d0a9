/*
 * Requests a Da Liu Ren chart for a date and time and returns it together with the arguments it
 * was cast from. If the model names a branch, the clock time of that branch replaces the time sent
 * to the server, while the result still shows the time the user gave. Arguments are checked before
 * the request, and the answer is handled under a second guard.
 */
#include "tools/liuren_executor.h"

#include "services/backend/backend_client.h"
#include "tools/birth_time.h"

namespace {

// The clock time at which a living hour's lesson is cast.
std::optional<QString> livingHourTime(const QString &branch)
{
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    // The length test is needed because contains alone would accept an empty string or a run such
    // as "子丑".
    if (branch.size() != 1 || !branches.contains(branch))
        return std::nullopt;
    // The position in the list gives the hour: 子 is 0 and gives 00:00, 午 is 6 and gives 12:00, 亥
    // is 11 and gives 22:00.
    return QStringLiteral("%1:00").arg(branches.indexOf(branch) * 2, 2, 10, QLatin1Char('0'));
}

}  // namespace

void LiurenTool::execute(Json arguments, QObject *context, ToolDone done)
{
    const QString tool = name();
    const QString exceptionPrefix = QStringLiteral("大六壬计算失败: ");
    guarded(tool, exceptionPrefix, done, [&] {
        if (const auto failure = standardSpecCheckFailure(tool, arguments))
            return done(ToolResult::failure(*failure, tool));
        // Dereferenced without a test, so the spec must keep date and time as required texts; the
        // check above ends the call otherwise.
        const QString date = *readText(arguments, "date");
        const QString time = *readText(arguments, "time");
        const auto question = readText(arguments, "question");
        const auto birthday = readText(arguments, "birthday");
        auto gender = readText(arguments, "gender");
        const qint64 sect = readInteger(arguments, "sect").value_or(1);
        const qint64 guirenpaifa = readInteger(arguments, "guirenpaifa").value_or(0);
        const qint64 sehaifa = readInteger(arguments, "sehaifa").value_or(0);
        if (gender)
            gender = normaliseGender(*gender);
        // Only the number of parts is tested; the pieces are discarded and the original strings go
        // to the server.
        if (!splitDateTime(date, time))
            return done(ToolResult::failure(QStringLiteral("日期或时间格式错误"), tool));
        const auto utcOffset = readNumber(arguments, "utc_offset");
        const auto dst = readBool(arguments, "is_dst");

        const QString branch = readText(arguments, "huoshi").value_or(QString());
        std::optional<QString> castTime;
        // An empty branch means the same as none, and the given time is used.
        if (!branch.isEmpty()) {
            castTime = livingHourTime(branch);
            if (!castTime)
                return done(ToolResult::failure(QStringLiteral("活时地支无效：\"") + branch +
                                                    QStringLiteral("\"，必须为子/丑/寅/卯/辰/巳/午/未/申/酉/戌/亥之一"),
                                                tool));
        }

        Json body = {{"date", json::toStd(date)},
                     {"time", json::toStd(castTime.value_or(time))},
                     {"sect", sect},
                     {"guirenpaifa", guirenpaifa},
                     {"sehaifa", sehaifa},
                     {"birthday", json::toStd(birthday.value_or(QString()))},
                     {"gender", json::toStd(gender.value_or(QString()))}};
        // The key is left out when the argument is absent, so the server can tell "not given" from
        // a value.
        if (utcOffset)
            body["utc_offset"] = *utcOffset;
        if (dst)
            body["is_dst"] = *dst;

        // Captures copies, since the reply may come after execute's locals are gone.
        backend_.requestLiurenChart(body, context, [=](const Json &answer) {
            guarded(tool, exceptionPrefix, done, [&] {
                if (const auto error = chartError(answer))
                    return done(chartFailure(tool, QStringLiteral("大六壬排盘失败: "), *error));
                Json data = {{"date", json::toStd(date)}, {"time", json::toStd(time)}};
                // These two keys appear only for a living hour and explain why the lesson does not
                // match "time".
                if (castTime) {
                    data["huoshi"] = json::toStd(branch);
                    data["qishi_method"] = json::toStd(QStringLiteral("活时占（月将加") + branch +
                                                       QStringLiteral("起课，非正时）"));
                }
                data["question"] = orNull(question);
                data["birthday"] = orNull(birthday);
                data["sect"] = sect;
                data["guirenpaifa"] = guirenpaifa;
                data["sehaifa"] = sehaifa;
                for (const char *key : {"paipan_result", "rule_engine_analysis", "liuren_chart"})
                    copyField(data, answer, key);
                done(ToolResult::ok(std::move(data), tool));
            });
        });
    });
}
