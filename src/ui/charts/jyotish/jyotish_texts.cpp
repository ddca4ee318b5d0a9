/*
 * Supplies the fixed wording of the Jyotish views, either as a whole struct of texts or as one
 * label found by a code. The labels sit in small constant tables that one shared linear search
 * reads, and each caller decides what an unknown code turns into. The functions keep no state, so
 * they may be called in any order, and a change of language means asking again.
 */
#include "ui/charts/jyotish/jyotish_texts.h"

#include <array>

namespace {

struct Pair
{
    const char *key;
    const char *chinese;
    const char *english;
};

// Compares the whole key, case included, and returns the first match. Keys are read as Latin-1 and
// labels as UTF-8, so a key has to stay plain ASCII while a label may hold any script. Without a
// match the caller's `otherwise` comes back, an empty string by default.
template <std::size_t N>
QString lookUp(const std::array<Pair, N> &table, const QString &key, bool chinese, const QString &otherwise = {})
{
    for (const Pair &pair : table) {
        if (key == QLatin1String(pair.key))
            return QString::fromUtf8(chinese ? pair.chinese : pair.english);
    }
    return otherwise;
}

constexpr std::array<Pair, 3> kDignities{{
    {"exalted", "庙", "Exalted"},
    {"debilitated", "陷", "Debilitated"},
    {"own", "本宫", "Own"},
}};

constexpr std::array<Pair, 8> kKarakas{{
    {"AK", "灵魂", "Atma"},
    {"AmK", "事业", "Amatya"},
    {"BK", "兄弟", "Bhratri"},
    {"MK", "母亲", "Matri"},
    {"PiK", "父亲", "Pitri"},
    {"PK", "子女", "Putra"},
    {"GK", "家族", "Gnati"},
    {"DK", "配偶", "Dara"},
}};

constexpr std::array<Pair, 3> kLevels{{
    {"strong", "强", "strong"},
    {"medium", "中", "medium"},
    {"weak", "弱", "weak"},
}};

// Indexed by house minus one. The 2 in the eighth entry keeps it distinct from the sixth.
constexpr std::array<const char *, 12> kChineseHouses{"命", "财", "兄", "家", "子", "疾",
                                                      "妻", "疾2", "运", "官", "福", "耗"};

}  // namespace

JyotishChatTexts jyotishChatTexts(bool chinese)
{
    // Both lists fill the struct by position. Every field is a QString, so two swapped entries
    // would still compile and show up only on screen. The subtitle's leading space parts it from
    // the count put before it.
    if (chinese)
        return {QStringLiteral("⋯ 更多"),
                QStringLiteral("上升"),
                QStringLiteral("月亮宿"),
                QStringLiteral("大运"),
                QStringLiteral("中运"),
                QStringLiteral("大运时间轴"),
                QStringLiteral("当前 "),
                QStringLiteral("查看全部分盘与详表"),
                QStringLiteral(" 个分盘 · 八分力量 · 尊贵 · Karaka · Yoga")};
    return {QStringLiteral("⋯ More"),
            QStringLiteral("Lagna"),
            QStringLiteral("Nakshatra"),
            QStringLiteral("Mahadasha"),
            QStringLiteral("Antardasha"),
            QStringLiteral("Vimshottari"),
            QStringLiteral("current "),
            QStringLiteral("View all vargas & tables"),
            QStringLiteral(" vargas · Ashtakavarga · Dignity · Karaka · Yoga")};
}

QString vargaSheetHeader(qsizetype count, JyotishLanguage language)
{
    const QString n = QString::number(count);
    switch (language) {
    case JyotishLanguage::traditionalChinese:
        return QStringLiteral("全部 ") + n + QStringLiteral(" 個分盤");
    case JyotishLanguage::chinese:
        return QStringLiteral("全部 ") + n + QStringLiteral(" 个分盘");
    // English leaves the switch for the final return, which also gives any value outside the three
    // cases a result.
    case JyotishLanguage::english:
        break;
    }
    return QStringLiteral("All ") + n + QStringLiteral(" divisional charts");
}

JyotishPageTexts jyotishPageTexts(bool chinese)
{
    if (chinese)
        return {QStringLiteral("印度占星 · 全部分盘"), QStringLiteral("八分力量 Ashtakavarga"),
                QStringLiteral("数字越大该宫越有力"),  QStringLiteral("最低"),
                QStringLiteral("最高"),                QStringLiteral("行星位置与尊贵"),
                QStringLiteral("宫"),                  QStringLiteral("指示星 Karaka"),
                QStringLiteral("格局 Yoga")};
    return {QStringLiteral("Jyotish · All Vargas"),
            QStringLiteral("Ashtakavarga (SAV)"),
            QStringLiteral("Higher = stronger house"),
            QStringLiteral("min"),
            QStringLiteral("max"),
            QStringLiteral("Planets & Dignity"),
            QStringLiteral("H"),
            QStringLiteral("Karakas"),
            QStringLiteral("Yogas")};
}

QString savHouseLabel(qsizetype house, bool chinese)
{
    // The range check guards the array index: house 1 reads entry 0, while house 13 shows "13" in
    // Chinese too.
    if (chinese && house >= 1 && house <= 12)
        return QString::fromUtf8(kChineseHouses[std::size_t(house - 1)]);
    return QString::number(house);
}

QString dignityLabel(const QString &dignity, bool chinese)
{
    return lookUp(kDignities, dignity, chinese);
}

QString karakaLabel(const QString &code, bool chinese)
{
    return lookUp(kKarakas, code, chinese);
}

QString yogaLevelLabel(const QString &level, bool chinese)
{
    // Passes the value as its own fallback, so an unknown level stays visible, unlike a dignity or
    // karaka, which turns empty.
    return lookUp(kLevels, level, chinese, level);
}
