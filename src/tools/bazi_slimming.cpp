/*
 * Shortens an analysis by walking its luck periods and filtering the year rows in each, working on
 * copies so that the input stays untouched. One pair of counters is handed down the whole walk and
 * ends up in a note added to the result. An analysis without a list of luck periods comes back
 * unchanged and without the note.
 */
#include "tools/bazi_slimming.h"

#include <QString>

#include <algorithm>

namespace {

const char *const kLuckPeriods = "大运分析";
const char *const kYearRows = "流年分析";
const char *const kPremise = "角色前提";
const char *const kRoles = "岁运干支角色";

struct Counters
{
    int dropped = 0;
    int merged = 0;
};

// One key outside this list keeps the row, so a field not known here is not lost. A row without
// keys counts as plain.
bool isPlainRow(const Json &row)
{
    static const std::string plainKeys[] = {"年份", "流年", "天干十神", "征兆", "空亡"};
    for (const auto &[key, value] : row.items()) {
        if (std::find(std::begin(plainKeys), std::end(plainKeys), key) == std::end(plainKeys))
            return false;
    }
    return true;
}

// The two keys are judged differently: 征兆 counts with any value but null, even an empty text,
// while 空亡 counts only when it is exactly true.
bool hasSigns(const Json &row)
{
    const auto omen = row.find("征兆");
    const auto empty = row.find("空亡");
    return (omen != row.end() && !omen->is_null()) || (empty != row.end() && *empty == Json(true));
}

// Removes the premise sentence from a map; counts it when it held a value.
void removePremise(Json &map, Counters &counters)
{
    const auto it = map.find(kPremise);
    if (it == map.end())
        return;
    if (!it->is_null())
        ++counters.merged;
    map.erase(it);
}

Json slimLuckPeriod(const Json &period, Counters &counters)
{
    if (!period.is_object() || !period.contains(kYearRows) || !period.at(kYearRows).is_array())
        return period;
    Json slimmed = period;
    Json rows = Json::array();
    for (const Json &row : period.at(kYearRows)) {
        if (!row.is_object()) {
            rows.push_back(row);
            continue;
        }
        // Both tests are needed, as a row with only plain keys may still carry a sign.
        if (isPlainRow(row) && !hasSigns(row)) {
            ++counters.dropped;
            continue;
        }
        Json kept = row;
        removePremise(kept, counters);
        const auto roles = kept.find(kRoles);
        // The premise may stand in the row and again in its roles, so one row can add 2 to merged.
        if (roles != kept.end() && roles->is_object())
            removePremise(*roles, counters);
        rows.push_back(std::move(kept));
    }
    slimmed[kYearRows] = std::move(rows);
    return slimmed;
}

}  // namespace

Json slimBaziResult(const Json &analysis)
{
    if (!analysis.is_object() || !analysis.contains(kLuckPeriods) || !analysis.at(kLuckPeriods).is_array())
        return analysis;
    Json slimmed = analysis;
    Counters counters;
    Json periods = Json::array();
    for (const Json &period : analysis.at(kLuckPeriods))
        periods.push_back(slimLuckPeriod(period, counters));
    slimmed[kLuckPeriods] = std::move(periods);
    const QString note = QStringLiteral("已省去 %1 条「纯干支概要且无征兆」的流年行（干支可由大运推得、十神已在同年岁运干支角色内），"
                                        "并合并 %2 处重复的角色前提样板句。带征兆/空亡的流年、以及含天干关系/地支关系/岁运角色的"
                                        "完整条目均完整保留。「角色前提」统一为：基于引擎初步用神判定，若重新判定用神需重新评估。")
                             .arg(counters.dropped)
                             .arg(counters.merged);
    // Written even when both counts are 0.
    slimmed["瘦身说明"] = json::toStd(note);
    return slimmed;
}
