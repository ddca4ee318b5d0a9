/*
 * Reads the JSON answer for the daily fortune into a DailyFortuneReport and gives the status
 * values their text names. The report is filled field by field, by shared record helpers and the
 * small readers here, and an UnreadableRecord thrown on the way ends the whole read, so the caller
 * gets no half-filled report.
 */
#include "ui/daily/daily_fortune_report.h"

namespace {

using record::strictText;

// When "item" is missing or null, the text of the whole object takes its place, so {"reason": "x"}
// still gives an entry.
FortuneAdviceItem readAdvice(const Json &object)
{
    const Json *item = record::member(object, "item");
    return FortuneAdviceItem{item && !item->is_null() ? json::textForm(*item) : json::textForm(object)};
}

// An object gives its name, a text itself, anything else nothing.
std::optional<QString> readLuckyText(const Json &object, const char *key)
{
    const Json *value = record::member(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return json::toQString(value->get<std::string>());
    if (value->is_object()) {
        const Json *name = record::member(*value, "name");
        if (name && !name->is_null())
            return json::textForm(*name);
    }
    return std::nullopt;
}

// A missing or null score counts as the middle value 3. Numbers are not converted: 4 is accepted,
// while 4.0 and "4" throw.
int readScore(const Json &object)
{
    const Json *value = record::member(object, "overall_score");
    if (!value || value->is_null())
        return 3;
    if (!value->is_number_integer())
        throw UnreadableRecord("overall_score is not a whole number");
    return value->get<int>();
}

}  // namespace

DailyFortuneReport readDailyFortuneReport(const Json &object)
{
    if (!object.is_object())
        throw UnreadableRecord("fortune report is not an object");
    // Stands in for absent advice, so the reads below need no branch of their own. It is static
    // because dos keeps a reference to it.
    static const Json noAdvice = Json::object();
    const Json *dosValue = record::optionalObject(object, "dos_and_donts");
    const Json &dos = dosValue ? *dosValue : noAdvice;

    DailyFortuneReport report;
    report.date = strictText(object, "date");
    report.title = strictText(object, "title");
    report.overview = strictText(object, "overview");
    report.moonAnalysis = strictText(object, "moon_analysis");
    report.specialEvents = strictText(object, "special_events");
    // A value that is not an object is passed over without an error and leaves the map empty.
    if (const Json *stars = record::member(object, "star_status"); stars && stars->is_object())
        report.starStatus = record::textMap(*stars);
    report.overallScore = readScore(object);
    report.overallLevel = strictText(object, "overall_level", QStringLiteral("平稳"));
    report.doList = record::listOf(dos, "do_list", false, readAdvice);
    report.dontList = record::listOf(dos, "dont_list", false, readAdvice);
    report.luckyColor = readLuckyText(dos, "lucky_color");
    report.luckyDirection = readLuckyText(dos, "lucky_direction");
    report.keyHours = record::listOf(object, "key_hours", false, readKeyHour);
    report.generalAdvice = strictText(object, "general_advice");
    report.mingongName = record::strictOptionalText(object, "mingong_name");
    report.mingongPalaces = record::strictOptionalText(object, "mingong_palaces");
    report.mingongImpact = record::strictOptionalText(object, "mingong_impact");
    return report;
}

QString fortuneV2StatusText(FortuneV2Status status)
{
    switch (status) {
    case FortuneV2Status::ok:
        return QStringLiteral("FortuneV2Status.ok");
    case FortuneV2Status::needBirthInfo:
        return QStringLiteral("FortuneV2Status.needBirthInfo");
    case FortuneV2Status::pending:
        return QStringLiteral("FortuneV2Status.pending");
    case FortuneV2Status::error:
        return QStringLiteral("FortuneV2Status.error");
    }
    // Reached only by a value outside the enum.
    return {};
}
