/*
 * Turns loosely typed JSON into a JyotishChart and answers the questions the views ask of it.
 * readJyotishChart walks the object through ChartValue, and its small readers default or drop what
 * has the wrong kind, so later code need not look at the JSON again. The other functions keep no
 * state between calls and work on the structs already read: jyotishToken relies on jyotishDegree,
 * which tries the varga's own degrees before the natal one, and the name lookups take a language
 * that jyotishLanguage derives from a locale.
 */
#include "ui/charts/jyotish/jyotish_chart.h"

#include "app/texts/app_locale.h"
#include "app/texts/localization_scope.h"
#include "ui/charts/common/chart_value.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The integer part of a number, kept within a range where sign arithmetic
// cannot overflow.
std::optional<qint64> integerPart(const ChartValue &value)
{
    const std::optional<double> n = value.number();
    if (!n)
        return std::nullopt;
    // Truncates towards zero, so 3.9 is 3 and -0.5 is 0. The clamp has to come before the cast,
    // because converting a double that does not fit in qint64 is undefined.
    return qint64(std::clamp(std::trunc(*n), -1e15, 1e15));
}

// A locale from a text set's name: "zh_Hant" has a script, "zh_TW" a region.
AppLocale localeNamed(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    QString script;
    QString region;
    // Starts after the language. A part of four characters is the script and any other length the
    // region, so "zh_Hant_TW" sets both; of two parts of one kind the later wins.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 4)
            script = parts[i];
        else
            region = parts[i];
    }
    // value(0) yields an empty language for an empty name, where indexing would be out of range.
    return AppLocale(parts.value(0), script, region);
}

// The entries of a list that are maps; others are no entries at all.
std::vector<ChartValue> mapsOf(const ChartValue &list)
{
    std::vector<ChartValue> out;
    for (const ChartValue &entry : list.elements()) {
        if (entry.isMap())
            out.push_back(entry);
    }
    return out;
}

QHash<QString, QString> nameMap(const ChartValue &value)
{
    QHash<QString, QString> out;
    for (const auto &[key, name] : value.members()) {
        const QString text = name.text();
        // Empty names are left out, because jyotishName falls back only when a map lacks the key;
        // a stored empty text would be shown as a blank.
        if (!text.isEmpty())
            out.insert(key, text);
    }
    return out;
}

std::optional<QStringList> signList(const ChartValue &value)
{
    // An empty list counts as no list, so that jyotishSignNames goes on to the next language.
    if (!value.isList() || value.size() == 0)
        return std::nullopt;
    return value.texts();
}

JyotishNameMaps nameMaps(const ChartValue &dict, const char *zh, const char *zhHant, const char *en)
{
    // The order must be that of the struct's fields; all three have the same type, so a swap would
    // compile and mix up the languages.
    return {nameMap(dict[zh]), nameMap(dict[zhHant]), nameMap(dict[en])};
}

JyotishVarga readVarga(const QString &key, const ChartValue &value)
{
    JyotishVarga varga;
    varga.key = key;
    varga.asc = integerPart(value["asc"]);
    for (const auto &[planet, sign] : value["p"].members()) {
        if (const std::optional<qint64> index = integerPart(sign))
            varga.signs.append({planet, *index});
    }
    // Unlike the signs, an entry that is no number is kept, without a degree. The list is
    // therefore empty only when `pd` has no members, which is what jyotishDegree tests.
    for (const auto &[planet, degree] : value["pd"].members())
        varga.degrees.append({planet, degree.number()});
    return varga;
}

JyotishPlanet readPlanet(const ChartValue &value)
{
    JyotishPlanet planet;
    planet.key = value["k"].text();
    planet.degree = value["deg"].number().value_or(0);
    planet.retrograde = value["retro"].flag();
    planet.sign = integerPart(value["sign"]);
    // An absent house stays unset rather than becoming an empty text, so a view can tell the two
    // apart.
    if (const ChartValue house = value["house"]; house.present())
        planet.house = house.textForm();
    planet.dignity = value["dignity"].textForm();
    return planet;
}

JyotishDasha readDasha(const ChartValue &dasha)
{
    JyotishDasha out;
    for (const ChartValue &entry : mapsOf(dasha["timeline"])) {
        // The dates are kept as text here and parsed only in currentPeriodIndex, so an unreadable
        // date does not lose the period.
        out.timeline.append({entry["l"].text(), entry["y"].number().value_or(0), entry["s"].textForm(),
                             entry["e"].textForm()});
    }
    out.mahaLord = dasha["md"]["l"].text();
    out.antarLord = dasha["ad"]["l"].text();
    return out;
}

JyotishDictionary readDictionary(const ChartValue &dict)
{
    JyotishDictionary out;
    out.signs = {signList(dict["signZh"]), signList(dict["signZhHant"]), signList(dict["signEn"])};
    out.planets = nameMaps(dict, "planetZh", "planetZhHant", "planetEn");
    out.vargas = nameMaps(dict, "vargaZh", "vargaZhHant", "vargaEn");
    // A list that is present but empty is still stored; only a missing one, or a value of another
    // kind, leaves the field unset.
    if (const ChartValue keys = dict["vargaKeys"]; keys.isList())
        out.vargaKeys = keys.texts();
    return out;
}

// The number of a D-key, none for a key of another form.
std::optional<qint64> dNumber(const QString &key)
{
    static const QRegularExpression pattern(QStringLiteral("^D(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(key);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = match.captured(1).toLongLong(&ok);
    // The pattern lets only digits through, so the conversion can fail only by overflow. Such a
    // key gets the largest number: it sorts last in jyotishDKeys and vargaDivision turns it down.
    return ok ? std::optional<qint64>(n) : std::optional<qint64>(std::numeric_limits<qint64>::max());
}

std::optional<QDate> isoDate(const QString &text)
{
    // The first ten characters are the date of an ISO date and time: "2024-05-01T08:00:00" reads
    // as 2024-05-01.
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

}  // namespace

JyotishLanguage jyotishLanguage(const AppLocale &locale)
{
    const QString language = locale.languageCode().toLower();
    if (!language.startsWith(QLatin1String("zh")))
        return JyotishLanguage::english;
    const QString region = locale.regionCode().toUpper();
    // Either the script or the region is enough, so zh with region HK and no script is
    // Traditional.
    const bool traditional = locale.scriptCode().toLower() == QLatin1String("hant") ||
                             region == QLatin1String("TW") || region == QLatin1String("HK") ||
                             region == QLatin1String("MO");
    return language == QLatin1String("zh") && traditional ? JyotishLanguage::traditionalChinese
                                                          : JyotishLanguage::chinese;
}

JyotishLanguage jyotishLanguageOf(const QObject *context)
{
    return jyotishLanguage(localeNamed(textsOf(context).localeName()));
}

QString jyotishName(const JyotishNameMaps &maps, const QString &key, JyotishLanguage language)
{
    if (language == JyotishLanguage::traditionalChinese && maps.zhHant.contains(key))
        return maps.zhHant.value(key);
    // A Traditional request that found nothing above passes this test too, which makes the chain
    // Traditional, Simplified, English, key.
    if (language != JyotishLanguage::english && maps.zh.contains(key))
        return maps.zh.value(key);
    return maps.en.value(key, key);
}

QStringList jyotishSignNames(const JyotishSignLists &lists, JyotishLanguage language)
{
    // The fallback is for whole lists: a list that is too short is still used, and jyotishSignName
    // writes the number for an index it lacks.
    if (language == JyotishLanguage::traditionalChinese && lists.zhHant)
        return *lists.zhHant;
    if (language != JyotishLanguage::english && lists.zh)
        return *lists.zh;
    return lists.en.value_or(QStringList());
}

QString jyotishSignName(const QStringList &names, qint64 index)
{
    return index >= 0 && index < names.size() ? names.at(index) : QString::number(index);
}

std::optional<int> vargaDivision(const QString &key)
{
    const std::optional<qint64> n = dNumber(key);
    // The upper bound keeps the cast to int in range and also drops the overflow value of dNumber.
    if (!n || *n <= 1 || *n > 100000)
        return std::nullopt;
    return int(*n);
}

int wholeDegree(double degrees)
{
    // The first fmod leaves a value between -30 and 30 with the sign of the input; adding 30 and
    // wrapping again makes it 0 up to 30. So -1 becomes 29, and 47.5 becomes 17.5, then 47.5, then
    // 17.5 again, which is 17 whole degrees.
    const double inSign = std::fmod(std::fmod(degrees, 30.0) + 30.0, 30.0);
    return std::clamp(int(std::floor(inSign)), 0, 29);
}

QString planetToken(const QString &key, std::optional<int> degree, bool retrograde)
{
    QString token = key;
    if (degree)
        token += QString::number(*degree);
    if (retrograde)
        token += QLatin1Char('R');
    return token;
}

const JyotishVarga *JyotishChart::varga(const QString &key) const
{
    // The first entry wins when a key occurs twice. The pointer leads into `vargas` and holds only
    // as long as the chart lives and that list is unchanged.
    const auto it = std::find_if(vargas.begin(), vargas.end(), [&](const JyotishVarga &v) { return v.key == key; });
    return it == vargas.end() ? nullptr : &*it;
}

const JyotishPlanet *JyotishChart::planet(const QString &key) const
{
    const auto it = std::find_if(planets.begin(), planets.end(), [&](const JyotishPlanet &p) { return p.key == key; });
    return it == planets.end() ? nullptr : &*it;
}

JyotishChart readJyotishChart(const Json &data)
{
    const ChartValue chart(data);
    JyotishChart out;
    out.empty = chart.size() == 0;
    for (const ChartValue &planet : mapsOf(chart["planets"]))
        out.planets.append(readPlanet(planet));
    for (const auto &[key, varga] : chart["vargas"].members())
        out.vargas.append(readVarga(key, varga));
    out.asc = integerPart(chart["asc"]).value_or(0);
    out.ascDegree = chart["asc_deg"].number();
    out.dasha = readDasha(chart["dasha"]);
    const ChartValue nak = chart["nak"];
    if (const ChartValue name = nak["name"]; name.present())
        out.nakshatra = name.textForm();
    out.pada = nak["pada"].textForm();
    // Each element keeps its place, with none for what is no number; dropping it, as mapsOf does
    // for the other lists, would shift the later points to wrong positions.
    for (const ChartValue &points : chart["sav"].elements())
        out.sav.append(integerPart(points));
    for (const ChartValue &karaka : mapsOf(chart["karakas"]))
        out.karakas.append({karaka["k"].text(), karaka["p"].text()});
    for (const ChartValue &yoga : mapsOf(chart["yogas"]))
        out.yogas.append({yoga["n"].textForm(), yoga["en"].textForm(), yoga["lv"].textForm()});
    out.dict = readDictionary(chart["dict"]);
    return out;
}

QStringList jyotishDKeys(const JyotishChart &chart)
{
    QList<QPair<qint64, QString>> numbered;
    for (const JyotishVarga &varga : chart.vargas) {
        if (const std::optional<qint64> n = dNumber(varga.key))
            numbered.append({*n, varga.key});
    }
    // Sorting by number puts D9 before D10, which sorting by text would not. Stability keeps the
    // server's order for equal numbers, such as D9 and D09.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList keys;
    for (const auto &[n, key] : numbered)
        keys << key;
    return keys;
}

std::optional<int> jyotishDegree(const JyotishChart &chart, const QString &vargaKey, const QString &planet,
                                 DegreeSource source)
{
    if (const JyotishVarga *varga = chart.varga(vargaKey)) {
        for (const auto &[key, degree] : varga->degrees) {
            // A planet listed without a number does not match here, so it is treated like one that
            // is not listed.
            if (key == planet && degree)
                return wholeDegree(*degree);
        }
        // With this source a single entry in `pd` is enough to rule out the computed degree for
        // all other planets of the varga.
        if (source == DegreeSource::vargaDegreesOnly && !varga->degrees.isEmpty())
            return std::nullopt;
    }
    const JyotishPlanet *natal = chart.planet(planet);
    if (!natal)
        return std::nullopt;
    const std::optional<int> division = vargaDivision(vargaKey);
    // Scaling comes before wrapping: 12.5 in D9 is 112.5, which is 22 whole degrees into a sign.
    // D1 and keys of another form have no division and take the natal degree unscaled.
    return wholeDegree(division ? natal->degree * *division : natal->degree);
}

QString jyotishToken(const JyotishChart &chart, const QString &vargaKey, const QString &planet, DegreeSource source)
{
    // The retrograde mark comes from the natal planet even when the degree comes from the varga; a
    // planet missing there gets no mark.
    const JyotishPlanet *natal = chart.planet(planet);
    return planetToken(planet, jyotishDegree(chart, vargaKey, planet, source), natal && natal->retrograde);
}

qsizetype currentPeriodIndex(const JyotishDasha &dasha, const QDate &today)
{
    // Without this test an empty lord would match timeline entries whose own lord is empty.
    if (dasha.mahaLord.isEmpty())
        return -1;
    qsizetype first = -1;
    for (qsizetype i = 0; i < dasha.timeline.size(); ++i) {
        const JyotishPeriod &period = dasha.timeline.at(i);
        if (period.lord != dasha.mahaLord)
            continue;
        if (first < 0)
            first = i;
        const std::optional<QDate> start = isoDate(period.start);
        const std::optional<QDate> end = isoDate(period.end);
        // Both ends count as inside, so a day shared by two matching entries goes to the earlier
        // one. An entry with an unreadable date cannot match here but may still be the fallback in
        // `first`.
        if (start && end && *start <= today && today <= *end)
            return i;
    }
    return first;
}

QList<int> timelineFlex(const QList<JyotishPeriod> &timeline)
{
    double total = 0;
    for (const JyotishPeriod &period : timeline)
        total += period.years;
    QList<int> flex;
    for (const JyotishPeriod &period : timeline) {
        // Out of a total of 120 years, 7 years give 58 and 20 give 167. The lower bound of 1 keeps
        // a period of no length visible, and because of rounding the shares need not add up to
        // 1000.
        const double share = total > 0 ? std::round(period.years / total * 1000) : 1;
        flex.append(int(std::clamp(share, 1.0, 1000.0)));
    }
    return flex;
}

bool timelineLabelled(const JyotishPeriod &period)
{
    return period.years >= 8;
}
