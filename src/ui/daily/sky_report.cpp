/*
 * Builds a SkyReport from the server's JSON, with small readers for the nested records. Plain
 * texts are read leniently and come out empty when absent, while lists and nested objects of the
 * wrong type throw UnreadableRecord, so the caller gets a whole report or none.
 */
#include "ui/daily/sky_report.h"

#include "ui/daily/star_status.h"

namespace {

using record::asText;

SkyAdviceItem readAdvice(const Json &object)
{
    return SkyAdviceItem{asText(object, "item"), asText(object, "reason")};
}

std::optional<LuckyHint> readLuckyHint(const Json &object, const char *key)
{
    // Only a missing or null hint gives none; an object without a name gives a hint with an empty
    // name.
    const Json *hint = record::optionalObject(object, key);
    if (!hint)
        return std::nullopt;
    return LuckyHint{asText(*hint, "name")};
}

SkyDosAndDonts readDosAndDonts(const Json &object)
{
    // The values are matched by position, so they must follow the order of the struct's fields.
    return SkyDosAndDonts{
        record::listOf(object, "do_list", true, readAdvice),
        record::listOf(object, "dont_list", true, readAdvice),
        readLuckyHint(object, "lucky_color"),
        readLuckyHint(object, "lucky_direction"),
    };
}

MingongImpact readMingongImpact(const Json &object)
{
    return MingongImpact{asText(object, "mingong"), asText(object, "palaces"), asText(object, "impact")};
}

}  // namespace

SkyReport readSkyReport(const Json &object)
{
    // Checked here because the field readers see a non-object as one with every member missing,
    // and a list would pass as an empty report.
    if (!object.is_object())
        throw UnreadableRecord("sky report is not an object");
    SkyReport report;
    report.date = asText(object, "date");
    report.title = asText(object, "title");
    report.overview = asText(object, "overview");
    report.moonAnalysis = asText(object, "moon_analysis");
    // A value that is not a text counts as absent here, so this section can be left out without
    // failing the report.
    report.specialEvents = record::textOrNothing(object, "special_events");
    report.starStatus = parseStarStatus(record::member(object, "star_status"));
    report.mingongImpacts = record::listOf(object, "mingong_impacts", true, readMingongImpact);
    report.generalAdvice = record::textOrNothing(object, "general_advice");
    // Absent advice leaves the field empty, which differs from advice whose lists are empty.
    if (const Json *dos = record::optionalObject(object, "dos_and_donts"))
        report.dosAndDonts = readDosAndDonts(*dos);
    report.keyHours = record::listOf(object, "key_hours", true, readKeyHour);
    return report;
}
