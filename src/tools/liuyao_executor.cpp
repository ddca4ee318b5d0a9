/*
 * Requests a Liu Yao chart, working out the six line codes from whatever the model supplied. A
 * main hexagram name takes precedence: with a changed name the codes come from comparing the two,
 * otherwise from the main name and the moving lines. Given codes are used only when there is no
 * main name. Names become six-character patterns through hexagramPattern, written top line first,
 * while the codes run bottom line first, so both conversions reverse the order.
 */
#include "tools/liuyao_executor.h"

#include "services/backend/backend_client.h"
#include "tools/birth_time.h"

namespace {

// The 64 hexagrams in the eight palaces, pure hexagram first.
const char *const kHexagrams[] = {
    "乾为天", "天风姤", "天山遯", "天地否", "风地观", "山地剥", "火地晋", "火天大有",
    "兑为泽", "泽水困", "泽地萃", "泽山咸", "水山蹇", "地山谦", "雷山小过", "雷泽归妹",
    "离为火", "火山旅", "火风鼎", "火水未济", "山水蒙", "风水涣", "天水讼", "天火同人",
    "震为雷", "雷地豫", "雷水解", "雷风恒", "地风升", "水风井", "泽风大过", "泽雷随",
    "巽为风", "风天小畜", "风火家人", "风雷益", "天雷无妄", "火雷噬嗑", "山雷颐", "山风蛊",
    "坎为水", "水泽节", "水雷屯", "水火既济", "泽火革", "雷火丰", "地火明夷", "地水师",
    "艮为山", "山火贲", "山天大畜", "山泽损", "火泽睽", "天泽履", "风泽中孚", "风山渐",
    "坤为地", "地雷复", "地泽临", "地天泰", "雷天大壮", "泽天夬", "水天需", "水地比",
};

// A trigram's lines by its image, top line first.
QString trigramLines(QChar image)
{
    // The position in this string selects the entry in lines, so the two must stay in the same
    // order. The image must be one of these eight, which holds for the characters hexagramPattern
    // takes from the table.
    static const QString images = QStringLiteral("天泽火雷风水山地");
    static const char *const lines[] = {"111", "011", "101", "001", "110", "010", "100", "000"};
    return QLatin1String(lines[images.indexOf(image)]);
}

QString notFound(const QString &names)
{
    return QStringLiteral("找不到卦名") + names + QStringLiteral("，请检查卦名是否正确");
}

QString quoted(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// Line codes, bottom line first: 0 still yin, 1 still yang, 2 moving yin, 3 moving yang.
std::vector<qint64> codesFromNames(const QString &main, const QString &changed)
{
    // Both names must already be known, because the patterns are dereferenced untested; execute
    // looks them up first.
    const QString from = *hexagramPattern(main);
    const QString to = *hexagramPattern(changed);
    std::vector<qint64> codes;
    // Runs from the last character, the bottom line, up to the first. 乾为天 (111111) changing to 天风姤
    // (111110) differs only at the bottom, where yang turns to yin, and gives 3, 1, 1, 1, 1, 1.
    for (int line = 5; line >= 0; --line) {
        const bool yangBefore = from[line] == QLatin1Char('1');
        const bool yangAfter = to[line] == QLatin1Char('1');
        codes.push_back(yangBefore == yangAfter ? (yangBefore ? 1 : 0) : (yangBefore ? 3 : 2));
    }
    return codes;
}

std::vector<qint64> codesFromMovingLines(const QString &main, const std::vector<qint64> &moving)
{
    const QString pattern = *hexagramPattern(main);
    std::vector<qint64> codes;
    for (int position = 1; position <= 6; ++position) {
        const qint64 yang = pattern[6 - position] == QLatin1Char('1') ? 1 : 0;
        // Membership is all that counts: repeated positions have no further effect, and numbers
        // outside 1 to 6 are ignored.
        const bool moves = std::find(moving.begin(), moving.end(), position) != moving.end();
        codes.push_back(yang + (moves ? 2 : 0));
    }
    return codes;
}

std::optional<std::vector<qint64>> integersOf(const Json *list)
{
    // None stands for an absent list and an empty vector for an empty one; toJsonList keeps the
    // two apart as null and [].
    if (!list)
        return std::nullopt;
    std::vector<qint64> values;
    for (const Json &element : *list)
        values.push_back(integerOf(element));
    return values;
}

Json toJsonList(const std::optional<std::vector<qint64>> &values)
{
    return values ? Json(*values) : Json();
}

}  // namespace

std::optional<QString> hexagramPattern(const QString &name)
{
    for (const char *entry : kHexagrams) {
        const QString hexagram = QString::fromUtf8(entry);
        // The name must equal a table entry exactly; spaces or a short form such as "乾" find
        // nothing.
        if (hexagram != name)
            continue;
        // In the names of the pure hexagrams the image is the third character and serves for both
        // halves: 坎为水 gives 水 twice, 010010. In the other names the first two characters are the
        // upper and lower image: 地天泰 gives 000 + 111.
        if (hexagram[1] == QChar(u'为'))
            return trigramLines(hexagram[2]) + trigramLines(hexagram[2]);
        return trigramLines(hexagram[0]) + trigramLines(hexagram[1]);
    }
    return std::nullopt;
}

void LiuyaoTool::execute(Json arguments, QObject *context, ToolDone done)
{
    const QString tool = name();
    const QString exceptionPrefix = QStringLiteral("六爻计算失败: ");
    guarded(tool, exceptionPrefix, done, [&] {
        if (const auto failure = standardSpecCheckFailure(tool, arguments))
            return done(ToolResult::failure(*failure, tool));
        const QString date = *readText(arguments, "date");
        const QString time = *readText(arguments, "time");
        const auto main = readText(arguments, "zhugua_name");
        const auto changed = readText(arguments, "biangua_name");
        const Json *movingList = readList(arguments, "dongyao");
        const Json *codeList = readList(arguments, "xuanyao");
        const auto question = readText(arguments, "question");
        const auto birthday = readText(arguments, "birthday");
        const qint64 sect = readInteger(arguments, "sect").value_or(1);
        const auto utcOffset = readNumber(arguments, "utc_offset");
        const auto dst = readBool(arguments, "is_dst");
        if (!splitDateTime(date, time))
            return done(ToolResult::failure(QStringLiteral("日期或时间格式错误"), tool));

        // Converted even when the codes come from elsewhere, since the result echoes the moving
        // lines as given.
        const auto moving = integersOf(movingList);
        std::optional<std::vector<qint64>> codes;
        if (!main || main->isEmpty()) {
            if (codeList && !codeList->empty())
                codes = integersOf(codeList);
        } else if (changed && !changed->isEmpty()) {
            // Must come before the conversion, which relies on both names being in the table.
            if (!hexagramPattern(*main) || !hexagramPattern(*changed))
                return done(ToolResult::failure(notFound(quoted(*main) + QStringLiteral("或") + quoted(*changed)), tool));
            codes = codesFromNames(*main, *changed);
        } else {
            if (!hexagramPattern(*main))
                return done(ToolResult::failure(notFound(quoted(*main)), tool));
            // Without moving lines the empty list yields a hexagram of still lines only.
            codes = codesFromMovingLines(*main, moving.value_or(std::vector<qint64>()));
        }

        Json body = {{"date", json::toStd(date)}, {"time", json::toStd(time)}};
        // With neither a name nor codes, the request carries no "xuanyao" at all, and the result
        // shows it as null.
        if (codes)
            body["xuanyao"] = *codes;
        body["sect"] = sect;
        body["birthday"] = json::toStd(birthday.value_or(QString()));
        body["question"] = json::toStd(question.value_or(QString()));
        if (utcOffset)
            body["utc_offset"] = *utcOffset;
        if (dst)
            body["is_dst"] = *dst;

        // Everything the result repeats is copied into the handler, which may run after execute
        // has returned; the inner guard reports exceptions raised there.
        backend_.requestLiuyaoChart(body, context, [=](const Json &answer) {
            guarded(tool, exceptionPrefix, done, [&] {
                if (const auto error = chartError(answer))
                    return done(chartFailure(tool, QStringLiteral("六爻排盘失败: "), *error));
                // "xuanyao" shows the codes actually sent, including those derived from names,
                // next to the arguments as the model gave them.
                Json data = {{"date", json::toStd(date)},
                             {"time", json::toStd(time)},
                             {"xuanyao", toJsonList(codes)},
                             {"zhugua_name", orNull(main)},
                             {"biangua_name", orNull(changed)},
                             {"dongyao", toJsonList(moving)},
                             {"question", orNull(question)},
                             {"birthday", orNull(birthday)},
                             {"sect", sect}};
                for (const char *key : {"paipan_result", "liuyao_chart", "rule_engine_analysis"})
                    copyField(data, answer, key);
                done(ToolResult::ok(std::move(data), tool));
            });
        });
    });
}
