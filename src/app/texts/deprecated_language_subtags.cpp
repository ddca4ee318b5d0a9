/*
 * Replaces a deprecated language subtag by its preferred value through a binary search in a sorted
 * compile-time table. A code with no entry, including an empty one, comes back unchanged. Matching
 * is case-sensitive, so "IW" is not found. One lookup is made per call, so a new entry must map
 * straight to its final value.
 */
#include "app/texts/app_locale.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// Every language subtag that the IANA Language Subtag Registry marks as
// deprecated with a preferred value, sorted by subtag for binary search.
constexpr std::array<std::pair<std::string_view, std::string_view>, 78> deprecatedSubtags{{
    {"aam", "aas"}, {"adp", "dz"},  {"aue", "ktz"}, {"ayx", "nun"}, {"bgm", "bcg"}, {"bjd", "drl"},
    {"ccq", "rki"}, {"cjr", "mom"}, {"cka", "cmr"}, {"cmk", "xch"}, {"coy", "pij"}, {"cqu", "quh"},
    {"drh", "khk"}, {"drw", "prs"}, {"gav", "dev"}, {"gfx", "vaj"}, {"ggn", "gvr"}, {"gti", "nyc"},
    {"guv", "duz"}, {"hrr", "jal"}, {"ibi", "opa"}, {"ilw", "gal"}, {"in", "id"},   {"iw", "he"},
    {"jeg", "oyb"}, {"ji", "yi"},   {"jw", "jv"},   {"kgc", "tdf"}, {"kgh", "kml"}, {"koj", "kwv"},
    {"krm", "bmf"}, {"ktr", "dtp"}, {"kvs", "gdj"}, {"kwq", "yam"}, {"kxe", "tvd"}, {"kzj", "dtp"},
    {"kzt", "dtp"}, {"lii", "raq"}, {"lmm", "rmx"}, {"meg", "cir"}, {"mo", "ro"},   {"mst", "mry"},
    {"mwj", "vaj"}, {"myt", "mry"}, {"nad", "xny"}, {"ncp", "kdz"}, {"nnx", "ngv"}, {"nts", "pij"},
    {"oun", "vaj"}, {"pcr", "adx"}, {"pmc", "huw"}, {"pmu", "phr"}, {"ppa", "bfy"}, {"ppr", "lcq"},
    {"pry", "prt"}, {"puz", "pub"}, {"sca", "hle"}, {"skk", "oyb"}, {"tdu", "dtp"}, {"thc", "tpo"},
    {"thx", "oyb"}, {"tie", "ras"}, {"tkk", "twm"}, {"tlw", "weo"}, {"tmp", "tyj"}, {"tne", "kak"},
    {"tnf", "prs"}, {"tsf", "taj"}, {"uok", "ema"}, {"xba", "cax"}, {"xia", "acn"}, {"xkh", "waw"},
    {"xsj", "suj"}, {"ybd", "rki"}, {"yma", "lrr"}, {"ymt", "mtm"}, {"yos", "zom"}, {"yuu", "yug"},
}};

// The binary search relies on this order. The check also catches a table shorter than its declared
// size, since the missing entries would be empty pairs sorting after "yuu".
static_assert(std::is_sorted(deprecatedSubtags.begin(), deprecatedSubtags.end()));

} // namespace

QString normalisedLanguageSubtag(const QString &code)
{
    // Held in a local because the view below points into its bytes. Characters outside Latin-1 do
    // not survive the conversion, but the original code is what is returned when nothing matches.
    const QByteArray key = code.toLatin1();
    const std::string_view wanted(key.constData(), size_t(key.size()));
    const auto found = std::lower_bound(deprecatedSubtags.begin(), deprecatedSubtags.end(), wanted,
                                        [](const auto &entry, std::string_view value) { return entry.first < value; });
    // The search stops at the first entry not below the code: "iw" meets its own entry and yields
    // "he", "en" stops at "gav", and "zh" runs past the end.
    if (found == deprecatedSubtags.end() || found->first != wanted)
        return code;
    return QString::fromLatin1(found->second.data(), qsizetype(found->second.size()));
}
