/*
 * Finds the solar date-times that bear four given pillars. The text is first split into pillar
 * texts, which are then turned into cycle indices and handed to a calendar search over a range of
 * years. Each match is listed briefly, and the last one is also described in full as the best
 * match. Missing pillars, an empty search and exceptions each end in a failure result with its own
 * message.
 */
#include "tools/time_convert/bazi_to_solar.h"

#include "calendar/chinese_numerals.h"
#include "calendar/lunar_calendar.h"
#include "calendar/sexagenary.h"
#include "core/log.h"
#include "tools/time_convert/solar_date_time_fields.h"

#include <QStringList>

#include <stdexcept>

using namespace calendar;

namespace {

const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
// The position of a label here is the index into places in parseFourPillars, so both must keep the
// same order.
const QString labels = QStringLiteral("年月日时");

// The pillars as cycle indices; none when a pair is no pillar of the cycle
// (stem and branch of different parity, such as 甲丑), which no date bears.
std::optional<FourPillars> cyclePillars(const PillarTexts &texts)
{
    // The four texts are dereferenced without a test, so all must be set; baziToSolar checks this
    // before it calls.
    const auto year = pillarOf(json::toStd(*texts.year));
    const auto month = pillarOf(json::toStd(*texts.month));
    const auto day = pillarOf(json::toStd(*texts.day));
    const auto time = pillarOf(json::toStd(*texts.time));
    if (!year || !month || !day || !time)
        return std::nullopt;
    return FourPillars{*year, *month, *day, *time};
}

// Gives the first year of the search, 60 years before the base date's year so that one full cycle
// is covered: "1984-02-10" gives 1924. Only the year part is read. A text without exactly three
// parts gives 1900, while three parts with an unreadable year throw, which baziToSolar turns into
// a failure.
int baseYearOf(const QString &baseDate)
{
    const QStringList parts = baseDate.split(u'-');
    if (baseDate.isEmpty() || parts.size() != 3)
        return 1900;
    bool isNumber = false;
    const int year = parts.front().toInt(&isNumber);
    if (!isNumber)
        throw std::invalid_argument("基准日期的年份无效: " + json::toStd(parts.front()));
    return year - 60;
}

QString lunarDateText(const LunarDate &lunar)
{
    return QString::fromStdString(yearInChineseDigits(lunar.year) + "年" + lunarMonthText(lunar.month) + "月"
                                  + lunarDayText(lunar.day));
}

Json matchEntry(const LocalDateTime &moment)
{
    return Json{{"solar_date", json::toStd(solarDateText(moment.date, false))},
                {"solar_time", json::toStd(clockText(moment.hour, moment.minute))},
                {"lunar_date", json::toStd(lunarDateText(lunarDateOf(julianDayNumber(moment.date))))}};
}

Json bestMatch(const LocalDateTime &moment)
{
    const LunarDate lunar = lunarDateOf(julianDayNumber(moment.date));
    const FourPillars pillars = fourPillars(moment, DayBoundary::atMidnight);
    const QString date = solarDateText(moment.date, false);
    const QString time = clockText(moment.hour, moment.minute);
    const Json info{{"lunar_year", yearInChineseDigits(lunar.year)},
                    {"lunar_year_ganzhi", pillarName(pillars.year)},
                    {"lunar_month", lunarMonthText(lunar.month)},
                    {"lunar_day", lunarDayText(lunar.day)},
                    {"zodiac", std::string(zodiacName(zodiacBranch(lunar.year)))}};
    return Json{{"solar_date", json::toStd(date)},
                {"solar_time", json::toStd(time)},
                {"datetime", json::toStd(date + u' ' + time)},
                {"lunar_info", info}};
}

}  // namespace

Json PillarTexts::toJson() const
{
    return Json{{"year", json::orNull(year)}, {"month", json::orNull(month)}, {"day", json::orNull(day)},
                {"time", json::orNull(time)}};
}

// Works in two passes: the loop over the text places the labelled pairs and collects the others,
// which are placed afterwards. In "甲子 乙丑年" the pair 乙丑 takes the year and 甲子 then gets the month,
// although it stands first. Spaces go first so that a label directly follows its pair.
PillarTexts parseFourPillars(const QString &text)
{
    QString compact = text;
    compact.remove(u' ');
    PillarTexts pillars;
    std::optional<QString> *places[] = {&pillars.year, &pillars.month, &pillars.day, &pillars.time};
    QStringList unlabelled;
    for (qsizetype i = 0; i + 1 < compact.size(); ++i) {
        if (!stems.contains(compact.at(i)) || !branches.contains(compact.at(i + 1)))
            continue;
        const QString pair = compact.mid(i, 2);
        const qsizetype label = i + 2 < compact.size() ? labels.indexOf(compact.at(i + 2)) : -1;
        // A second pillar with a label already taken is refused: its label
        // says it is no pillar of another place.
        if (label < 0)
            unlabelled << pair;
        else if (!*places[label])
            *places[label] = pair;
        // Steps over the branch just used; the loop's own step then reaches the character after
        // the pair.
        ++i;
    }
    // Has to wait until the whole text is read, or an unlabelled pair could take a place that a
    // later label claims. Pairs left over when all places are full are dropped.
    for (const QString &pair : unlabelled) {
        for (auto *place : places) {
            if (!*place) {
                *place = pair;
                break;
            }
        }
    }
    return pillars;
}

ToolResult baziToSolar(const QString &query, const QString &baseDate, int currentYear)
{
    const PillarTexts texts = parseFourPillars(query);
    logline::info(QStringLiteral("[TimeConvertTool] _baziToSolar parsed: ") + json::textForm(texts.toJson()));
    if (!texts.year || !texts.month || !texts.day || !texts.time)
        return timeConvertFailure(QStringLiteral("四柱转公历需要完整的四柱（年柱、月柱、日柱、时柱）"));
    try {
        const int baseYear = baseYearOf(baseDate);
        const std::optional<FourPillars> pillars = cyclePillars(texts);
        // A pair outside the cycle skips the search and is reported as no match, not as an
        // incomplete input.
        const std::vector<LocalDateTime> found =
            pillars ? searchFourPillars(*pillars, baseYear, currentYear) : std::vector<LocalDateTime>{};
        logline::info(QStringLiteral("[TimeConvertTool] Solar.fromBaZi(sect=1) found %1 results").arg(found.size()));
        if (found.empty())
            return timeConvertFailure(QStringLiteral("未找到匹配的公历日期"));
        Json results = Json::array();
        for (const LocalDateTime &moment : found)
            results.push_back(matchEntry(moment));
        const Json note = found.size() >= 2
                              ? Json(json::toStd(QStringLiteral("共找到 %1 个可能的时间（每60年循环一次），显示最近的一个")
                                                     .arg(found.size())))
                              : Json(nullptr);
        // back() needs the test for an empty result above. The note calls this entry the most
        // recent one, so the search must return its matches from oldest to newest.
        return timeConvertOk(Json{{"mode", "bazi_to_solar"},
                                       {"input", json::toStd(query)},
                                       {"match_count", found.size()},
                                       {"results", results},
                                       {"best_match", bestMatch(found.back())},
                                       {"note", note}});
    } catch (const std::exception &error) {
        logline::error(QStringLiteral("[TimeConvertTool] _baziToSolar error: ") + QString::fromUtf8(error.what()));
        return timeConvertFailure(QStringLiteral("四柱转公历失败: ") + QString::fromUtf8(error.what()));
    }
}
