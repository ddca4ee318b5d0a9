#include "ui/profile/chart_settings_rows.h"

#include "app/texts/pick_by_locale.h"

#include <cstring>
#include <stdexcept>

QString ThreeForms::text() const
{
    return pickByLocale(QString::fromUtf8(simplified), QString::fromUtf8(traditional), QString::fromUtf8(english));
}

namespace {

const std::vector<OptionRow> &rows()
{
    static const std::vector<OptionRow> table = {
        {"sect",
         {"子时换日", "子時換日", "Zi-hour day rollover"},
         {{1, {"不分早晚子时(传统)", "不分早晚子時(傳統)", "No early/late Zi hour (traditional)"}},
          {2, {"分早晚子时(新派)", "分早晚子時(新派)", "Split early/late Zi hour (modern)"}}}},
        {"mansion_mode",
         {"制式", "制式", "Chart system"},
         {{0, {"黄道回归", "黃道回歸", "Tropical zodiac"}},
          {1, {"古制", "古制", "Classical"}},
          {2, {"恒星制(开禧)", "恆星制(開禧)", "Sidereal (Kai Xi epoch)"}},
          {3, {"星海词林原版", "星海詞林原版", "Xinghai Cilin (original)"}},
          {4, {"星海词林改版", "星海詞林改版", "Xinghai Cilin (revised)"}}}},
        {"life_mode",
         {"命主算法", "命主算法", "Life-ruler method"},
         {{0, {"传统模式", "傳統模式", "Traditional"}}, {1, {"占星模式", "占星模式", "Astrological"}}}},
        {"self_mode",
         {"身主算法", "身主算法", "Body-ruler method"},
         {{0, {"月亮位置", "月亮位置", "Moon position"}},
          {1, {"日落逆推", "日落逆推", "Backward from sunset"}},
          {2, {"月出逆推", "月出逆推", "Backward from moonrise"}}}},
        {"adjust_mode",
         {"古制岁差校正", "古制歲差校正", "Classical precession correction"},
         {{0, {"无校正", "無校正", "None"}}, {1, {"使用校正", "使用校正", "Apply"}}}},
        {"guirenpaifa",
         {"贵人排法", "貴人排法", "Nobleman placement"},
         {{0, {"甲戊庚牛羊(传统)", "甲戊庚牛羊(傳統)", "Jia/Wu/Geng → Ox & Sheep (traditional)"}},
          {1, {"甲羊戊庚牛(其他)", "甲羊戊庚牛(其他)", "Jia → Sheep, Wu/Geng → Ox (alternative)"}}}},
        {"sehaifa",
         {"涉害课取法", "涉害課取法", "She Hai lesson method"},
         {{0, {"涉害深度", "涉害深度", "Depth of harm"}}, {1, {"孟仲季法", "孟仲季法", "Meng / Zhong / Ji method"}}}},
        {"jia",
         {"家别", "家別", "Variant"},
         {{0, {"年家", "年家", "Year"}},
          {1, {"月家", "月家", "Month"}},
          {2, {"日家", "日家", "Day"}},
          {3, {"时家", "時家", "Hour"}}}},
        {"yearJiaJu",
         {"年家定局", "年家定局", "Year-variant ju"},
         {{"sanyuan", {"六十年一局", "六十年一局", "One ju per 60 years"}},
          {"yinian", {"一年一局", "一年一局", "One ju per year"}}}},
        {"yueJiaQiJuType",
         {"月家定局", "月家定局", "Month-variant ju"},
         {{0, {"年柱符头", "年柱符頭", "Year-pillar fu tou"}},
          {1, {"年支直取", "年支直取", "Year branch directly"}},
          {2, {"逐月换局", "逐月換局", "New ju each month"}}}},
        {"dayJiaJu",
         {"日家定局", "日家定局", "Day-variant ju"},
         {{"yiyuan", {"六十日一局", "六十日一局", "One ju per 60 days"}},
          {"shitian", {"十日一局", "十日一局", "One ju per 10 days"}},
          {"yitian", {"一日一局", "一日一局", "One ju per day"}}}},
        {"qijuFangshi",
         {"起局方式", "起局方式", "Ju method"},
         {{0, {"拆补", "拆補", "Chai Bu (split-and-patch)"}},
          {1, {"置润", "置潤", "Zhi Run (intercalary)"}},
          {2, {"茅山", "茅山", "Mao Shan"}}}},
        {"paipanFangshi",
         {"排盘方式", "排盤方式", "Chart style"},
         {{0, {"转盘", "轉盤", "Rotating"}}, {1, {"飞盘", "飛盤", "Flying"}}}},
        {"jigongFangshi",
         {"寄宫方式", "寄宮方式", "Host palace"},
         {{0, {"皆寄坤二宫", "皆寄坤二宮", "All to Kun-2"}},
          {1, {"阳寄艮八阴寄坤二", "陽寄艮八陰寄坤二", "Yang → Gen-8, Yin → Kun-2"}}}},
        {"usezhongmen",
         {"中门参与", "中門參與", "Centre gate participation"},
         {{0, {"不参与", "不參與", "Excluded"}}, {1, {"参与", "參與", "Included"}}}},
        {"feipanxingmenfeigongFangshi",
         {"飞盘星门飞宫", "飛盤星門飛宮", "Flying: star & gate flight"},
         {{0, {"阳顺阴逆", "陽順陰逆", "Yang forward, Yin reverse"}},
          {1, {"阳顺阴顺", "陽順陰順", "Both forward"}},
          {2, {"阳逆阴逆", "陽逆陰逆", "Both reverse"}}}},
        {"feipantianpanfeigongFangshi",
         {"飞盘天盘飞宫", "飛盤天盤飛宮", "Flying: heaven-plate flight"},
         {{0, {"市面排法", "市面排法", "Common method"}}, {1, {"其他排法", "其他排法", "Alternative"}}}},
        {"anganqufa",
         {"暗干取法", "暗干取法", "Hidden-stem method"},
         {{0, {"八门对应地盘", "八門對應地盤", "Gates follow the earth plate"}},
          {1, {"时干值使飞布", "時干值使飛布", "From hour stem / duty envoy"}}}},
    };
    return table;
}

}  // namespace

const OptionRow &optionRow(const char *key)
{
    for (const OptionRow &row : rows()) {
        if (std::strcmp(row.key, key) == 0)
            return row;
    }
    throw std::logic_error(std::string("no option row for ") + key);
}

int selectedChip(const OptionRow &row, const Json &value)
{
    for (size_t i = 0; i < row.chips.size(); ++i) {
        if (row.chips[i].value == value)
            return int(i);
    }
    return row.chips.front().value.is_string() ? 0 : -1;
}
