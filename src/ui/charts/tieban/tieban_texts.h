/*
 * Constants for the view's wording, some of which also take part in logic. Most pieces are joined
 * directly with values, so their leading and trailing spaces, ASCII or full-width, are part of the
 * layout. A few are compared with texts from the chart data, such as marriage, wifeSide and the
 * chains in claimSourceMarks: rewording one of those changes what is matched, not just what is
 * shown. The variables are inline, so the header can be included in several sources and still
 * define each text once.
 */
#pragma once

// The fixed texts of the Tie Ban Shen Shu view, exactly as the view shows
// them. Some mix ASCII ":" "," ";" with Chinese punctuation: they stay so.

#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace tiebanText {

// Header and frame.
inline const QString title = QStringLiteral("铁板神数");
// Ends in a space, as askPrefix does, so a value can follow directly.
inline const QString lunarPrefix = QStringLiteral("农历 ");
inline const QString leapMonth = QStringLiteral("（闰月）");
inline const QString askPrefix = QStringLiteral("求测时辰 ");
inline const QString openBracket = QStringLiteral("（");
inline const QString closeBracket = QStringLiteral("）");
// Opens with a full-width space that sets it off from the text before it.
inline const QString askTime = QStringLiteral("　问卦 ");
// A hyphen here and a long dash in absentDash: two different characters, not interchangeable in a
// comparison.
inline const QString absentValue = QStringLiteral("-");
inline const QString absentDash = QStringLiteral("—");
inline const QString noteBullet = QStringLiteral("· ");
inline const QString warningPrefix = QStringLiteral("⚠️ ");

// Base numbers: key and label, first row from `benming`, second row's first
// two from `benming` and the rest from the top-level `base`.
inline const std::array<std::pair<const char *, QString>, 6> baseFirstRow{{
    {"xian_tian", QStringLiteral("先天命数")},
    {"wu_yin", QStringLiteral("五音")},
    {"wu_yin_num", QStringLiteral("五音命数")},
    {"ri_ming", QStringLiteral("日命数")},
    {"shi_yun", QStringLiteral("时运数")},
    {"ke", QStringLiteral("考刻")},
}};
// The count is part of the type: a third pair without raising the 2 does not compile, while
// raising it without adding a pair leaves a null key and an empty label.
inline const std::array<std::pair<const char *, QString>, 2> baseSecondRowNatal{{
    {"ben_ming_shu", QStringLiteral("本命数")},
    {"bi_gua", QStringLiteral("十二辟卦")},
}};
inline const std::array<std::pair<const char *, QString>, 3> baseSecondRowBase{{
    {"gua", QStringLiteral("基本卦")},
    {"base_number", QStringLiteral("基本数序")},
    {"san_yuan", QStringLiteral("三元")},
}};

// Tab chips, in index order.
inline const QString chipPool = QStringLiteral("候选条文池（须核对）");
inline const QString chipRelatives = QStringLiteral("六亲命卦");
inline const QString chipRoll = QStringLiteral("八卦滚");
inline const QString chipYearly = QStringLiteral("流年 ");
inline const QString chipNatal = QStringLiteral("本命条文");

// Natal and yearly clauses.
inline const QStringList natalTopics{QStringLiteral("性格"), QStringLiteral("才能前程"), QStringLiteral("财运"),
                                     QStringLiteral("兄弟个数")};
inline const QString natalEmpty = QStringLiteral("古籍于此盘无本命条文");
// A different case from natalEmpty: there the old books have no natal clause for the chart, here
// they mark it with a cross.
inline const QString natalCross = QStringLiteral("古籍标「×」：此刻生人情况多，无条文可查");
inline const QString yearlyEmpty = QStringLiteral("无流年条文");
inline const QString yearsOld = QStringLiteral("岁");
// Differs from yearsOld only by the trailing space: age 12 reads "12岁" with one, and "12岁 " with
// room for more text with the other.
inline const QString yearsOldSpaced = QStringLiteral("岁 ");
inline const QString notPrinted = QStringLiteral("　（古籍未印此格）");
inline const QString corrected = QStringLiteral("校正：");

// Hexagrams and their clauses.
inline const QStringList checkableFactTags{
    QStringLiteral("父生年"),   QStringLiteral("母生年"),   QStringLiteral("父母生肖"), QStringLiteral("父母存殁"),
    QStringLiteral("配偶生年"), QStringLiteral("配偶生肖"), QStringLiteral("夫妻同柱"), QStringLiteral("夫妻年差"),
    QStringLiteral("婚变"),     QStringLiteral("婚配"),     QStringLiteral("兄弟数"),   QStringLiteral("子女数"),
    QStringLiteral("子年命"),
};
// Five relations, whereas relativesMissing names four of them and leaves out 官鬼.
inline const QStringList relations{QStringLiteral("父母"), QStringLiteral("兄弟"), QStringLiteral("妻财"),
                                   QStringLiteral("官鬼"), QStringLiteral("子孙")};
// Also joins the entries of the pool's `_multi` notice.
inline const QString listSeparator = QStringLiteral("、");
inline const QString ideographicSpace = QStringLiteral("　");
inline const QString sequenceSeparator = QStringLiteral(" / ");
inline const QString upperTrigram = QStringLiteral("上");

// Trigram roll.
inline const QString rollEmpty = QStringLiteral("无可查八卦滚");
inline const QString rollBase = QStringLiteral("基本卦 ");
inline const QString rollTotal = QStringLiteral("　滚数 ");
inline const QString rollNine = QStringLiteral("　÷9 余 ");
// Ends in 第, and both rollSix and rollSwap begin with 爻变: the phrase around a line's number is
// split over constants, so reword them together.
inline const QString rollArrow = QStringLiteral(" → 第");
inline const QString rollSix = QStringLiteral("爻变　÷6 余 ");
inline const QString rollSwap = QStringLiteral("爻变后上下对调");
inline const QString rollHexagram = QStringLiteral("卦");
inline const QString rollLowerSequences = QStringLiteral("下　三组数序 ");

// Relative hexagrams.
inline const QString relativesMissing = QStringLiteral("基本卦无父母／兄弟／妻财／子孙爻，六亲之卦皆缺位");
inline const QString mainMark = QStringLiteral("◆");
// altHeading writes this mark out again, so a change of mark has to be made in both.
inline const QString altMark = QStringLiteral("◇");
inline const QString altHeading = QStringLiteral("◇ 备选（同一六亲两爻，另一取法）");
inline const QString altExplanation = QStringLiteral(
    "公开规则未言两现取哪一爻。上方为主取（最上者），此处为另一爻所得之卦；两者同属候选池，请核对哪一组应验。");
inline const QString ambiguousOn = QStringLiteral("在");
inline const QString ambiguousLines = QStringLiteral("爻");
// Begins with the full stop that closes the sentence before it, and points to 「备选」, the word used
// in altHeading; keep the two alike.
inline const QString ambiguityTail =
    QStringLiteral("。本盘主取最上者（依可核对的公开命例），另一取法之卦与条文见末尾「备选」。");
// The same words as rollBase in a constant of its own: changing one leaves the other as it was.
inline const QString baseHexagram = QStringLiteral("基本卦 ");
inline const QString distributionHeading = QStringLiteral("六亲分布（爻位自下而上）");
inline const QString positionSeparator = QStringLiteral("·");
inline const QString relationMissing = QStringLiteral("缺");
inline const QString derivation = QStringLiteral("取某六亲之爻爻变，即得该六亲之命卦；本卦无其爻则该类卦缺位");
// Carries its own ⚠️, as poolNote does; putting warningPrefix in front would show the sign twice.
inline const QString relativesWarning = QStringLiteral(
    "⚠️ 本门原文只规定这八卦如何派生,未载其如何取条文;下方各卦六条系外推所得,实测与所主六亲常无主题关联,仅供参照,"
    "不作直断依据。");
inline const QString relativeLowerSequences = QStringLiteral("下　数序 ");
inline const QString noteBar = QStringLiteral("｜");

// Candidate clause pool.
inline const std::array<std::pair<QString, QString>, 3> claimSourceMarks{{
    {QStringLiteral("六亲命卦"), QStringLiteral("亲")},
    {QStringLiteral("本命"), QStringLiteral("命")},
    {QStringLiteral("八卦滚"), QStringLiteral("滚")},
}};
// Compared with the domain name from the chart. A match adds the marriageSides line under the
// heading and allows side marks on the rows, so this must equal the name used in the data.
inline const QString marriage = QStringLiteral("婚姻");
inline const QString poolEmpty = QStringLiteral("本盘无可呈现的候选条文");
// Explains 命 and 滚 only. claimSourceMarks also has 亲, for the chain that poolNote says is not
// listed in the pool; a further chain in the pool would need its mark explained here.
inline const QString poolLegend = QStringLiteral("右列方框为条文出处:命=本命 滚=八卦滚");
inline const QString poolNote = QStringLiteral(
    "⚠️ 本池只是「候选」:同一领域常有多条互斥条文并列,至多一条应验,故须逐条与本人核对,勿把整池当作结论。"
    "取材仅限条文号有公开出处可核的两条链(八卦滚、本命)。「六亲命卦」的条文不列入本池——该链取条文之法在本门原文中无载,"
    "实测其条文与所主六亲无主题关联,故只在该页签中作参照列出。");
// Continues the joined entries as one sentence, so it starts without a space or punctuation.
inline const QString multiTail = QStringLiteral(
    "并列多条，未必皆应。此为本数「候选条文池」之常态，须由您核对哪一条符合实情；本盘不做考刻，故不代作取舍。");
// Says the claims are already ordered by sex; the pane relies on the data for that and shows them
// in the order given.
inline const QString marriageSides = QStringLiteral("夫＝女命视角　妻＝男命视角（本盘已按性别排前）");
// Compared with a claim's side to choose the hint: 妻 gives maleView, in line with the legend in
// marriageSides.
inline const QString wifeSide = QStringLiteral("妻");
inline const QString maleView = QStringLiteral("男命视角");
inline const QString femaleView = QStringLiteral("女命视角");
// The hint for a claim without a source, whose box shows unknownMark.
inline const QString sourceUnknown = QStringLiteral("出处未详");
inline const QString unknownMark = QStringLiteral("?");

}  // namespace tiebanText
