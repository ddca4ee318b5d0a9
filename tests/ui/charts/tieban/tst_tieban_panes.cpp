/*
 * Builds the tieban chart's panes and widgets from small JSON texts and compares what they show:
 * label texts, bar rectangles, tooltips, font weights and colours. Many tests are a pair: the
 * function ending in _data fills a table, and Qt Test runs its partner once per row, where QFETCH
 * reads the columns by name. Formatting functions are tested directly and then again through a
 * pane, which shows that the pane uses the same wording. Panes are given a local host widget as
 * parent; the host stays in scope until the checks are done.
 */
#include "tieban_probe.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_selectable_text.h"
#include "ui/charts/common/chart_value.h"
#include "ui/charts/tieban/clause_list.h"
#include "ui/charts/tieban/hexagram_figure.h"
#include "ui/charts/tieban/tieban_chart_view.h"
#include "ui/charts/tieban/tieban_panes.h"
#include "ui/charts/tieban/tieban_parts.h"

#include <QTest>

namespace {

QString textOf(const QWidget *parent, const char *name)
{
    const auto *label = parent->findChild<ChartLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// One hexagram figure's rows as the number of bars in each, top row first.
QList<int> barCounts(const HexagramFigure &figure)
{
    QList<int> counts;
    for (const QList<QRectF> &row : figure.bars())
        counts << int(row.size());
    return counts;
}

// Wraps one claim in the smallest pool that shows it. Domain 父母 and claim {"num": 1} give
// {"direct_claims": {"_domains": ["父母"], "父母": [{"num": 1}]}}. Both arguments are pasted in as
// they are, so the claim must already be JSON text and the domain must hold no quotes.
QString claimsWith(const QString &domain, const QString &claim)
{
    return QStringLiteral(R"({"direct_claims": {"_domains": [")") + domain + R"("], ")" + domain + R"(": [)" + claim +
           "]}}";
}

}  // namespace

class TestTiebanPanes : public QObject
{
    Q_OBJECT
private slots:
    // The list runs from the bottom line up while bars() runs from the top down, so the expected
    // counts are the values read backwards. In [1, 0, 1, 0, 1, 0] the last value, 0, is the top
    // row, which gives 2, 1, 2, 1, 2, 1. One bar is a solid line, two are a broken one.
    void hexagramsDrawFromTheTopLine_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QList<int>>("bars");
        QTest::newRow("alternating") << "[1, 0, 1, 0, 1, 0]" << QList<int>{2, 1, 2, 1, 2, 1};
        // Read backwards: null is broken, 1.0 solid, 2 broken, the text "1" broken, false broken,
        // true solid. A value is solid when it is true or a number equal to 1; the rest fall back
        // to broken instead of emptying the figure.
        QTest::newRow("true is solid, text and 2 are not") << R"([true, false, "1", 2, 1.0, null])"
                                                           << QList<int>{2, 1, 2, 2, 2, 1};
        // A list that does not hold six values gives no rows, not a partly drawn figure.
        QTest::newRow("five values") << "[1, 1, 1, 1, 1]" << QList<int>{};
        QTest::newRow("seven values") << "[1, 1, 1, 1, 1, 1, 1]" << QList<int>{};
        QTest::newRow("no list") << R"("111111")" << QList<int>{};
    }
    void hexagramsDrawFromTheTopLine()
    {
        QFETCH(QString, lines);
        QFETCH(QList<int>, bars);
        const Json value = parsed(lines);
        QWidget host;
        const auto *figure = new HexagramFigure(ChartValue(value), 20, {}, &host);
        QCOMPARE(barCounts(*figure), bars);
        QCOMPARE(figure->isEmpty(), bars.isEmpty());
        // The host is not shown, so isVisible() would be false in each case. isVisibleTo asks
        // whether the figure would appear if the host did, and so reveals whether it hid itself.
        QCOMPARE(figure->isVisibleTo(&host), !bars.isEmpty());
        if (bars.isEmpty())
            QCOMPARE(figure->sizeHint(), QSize(0, 0));
    }

    // The bar width follows from the stroke: (20 - 6) / 2 = 7 and (22 - 6) / 2 = 8.
    void brokenLinesAreTwoBarsAroundAGapOfSix_data()
    {
        QTest::addColumn<qreal>("stroke");
        QTest::addColumn<qreal>("bar");
        QTest::newRow("20") << 20.0 << 7.0;
        QTest::newRow("22") << 22.0 << 8.0;
    }
    void brokenLinesAreTwoBarsAroundAGapOfSix()
    {
        QFETCH(qreal, stroke);
        QFETCH(qreal, bar);
        // The one solid line is second from the bottom, which makes it row 4 counted from the top.
        const Json lines = parsed("[0, 1, 0, 0, 0, 0]");
        const HexagramFigure figure(ChartValue(lines), stroke);
        const QList<QList<QRectF>> rows = figure.bars();
        QCOMPARE(rows[0][0], QRectF(0, 0, bar, 3));
        QCOMPARE(rows[0][1], QRectF(bar + 6, 0, bar, 3));
        QCOMPARE(rows[1][0], QRectF(0, 6, bar, 3));  // the next stroke 3 below
        // Rows are 3 high with 3 between them, so row 4 starts at 4 * 6 = 24, and its single bar
        // takes the whole stroke.
        QCOMPARE(rows[4][0], QRectF(0, 24, stroke, 3));
        // Six rows of 3 and five gaps of 3 make 33; there is no gap below the last row.
        QCOMPARE(figure.sizeHint(), QSize(int(stroke), 33));
    }

    // One label that isn't empty is enough to make room for the text. The plain figure is 22 by 33
    // by the arithmetic of the previous test, so the labelled one must be wider than 42 and higher
    // than 33.
    void labelsStandBesideTheirLines()
    {
        const Json lines = parsed("[1, 1, 1, 1, 1, 1]");
        const HexagramFigure plain(ChartValue(lines), 22);
        const HexagramFigure labelled(ChartValue(lines), 22, {"己卯 父母", "", "", "", "", ""});
        QVERIFY(labelled.sizeHint().width() > plain.sizeHint().width() + 20);
        QVERIFY(labelled.sizeHint().height() > plain.sizeHint().height());
    }

    // The changed lines come from pos9_set when it has entries, joined by 、; an empty set falls
    // back to pos9, and with neither the place shows "-". A missing base or total leaves its place
    // blank while the words around it stay. The last row has remainders but no total, so the
    // remainders are shown as given and not worked out from it.
    void rollArithmetic_data()
    {
        QTest::addColumn<QString>("roll");
        QTest::addColumn<QString>("line");
        QTest::newRow("two changed lines")
            << R"({"base": "同人", "total": 4382, "r9": 8, "pos9": 2, "pos9_set": [2, 5], "r6": 2, "pos6": 2})"
            << "基本卦 同人　滚数 4382　÷9 余 8 → 第2、5爻变　÷6 余 2 → 第2爻变后上下对调";
        QTest::newRow("one changed line") << R"({"base": "同人", "total": 7, "r9": 7, "pos9": 1, "pos9_set": [],
                                             "r6": 1, "pos6": 1})"
                                          << "基本卦 同人　滚数 7　÷9 余 7 → 第1爻变　÷6 余 1 → 第1爻变后上下对调";
        QTest::newRow("neither") << R"({"r9": 0, "r6": 0, "pos6": 6})"
                                 << "基本卦 　滚数 　÷9 余 0 → 第-爻变　÷6 余 0 → 第6爻变后上下对调";
    }
    void rollArithmetic()
    {
        QFETCH(QString, roll);
        QFETCH(QString, line);
        const Json value = parsed(roll);
        QCOMPARE(tiebanRollArithmetic(ChartValue(value)), line);
        QWidget host;
        // chopped(1) cuts the closing brace of the roll, so that "guas" can be added to the same
        // object before it is closed again. This needs the roll texts above to end in "}" with
        // nothing after it.
        QWidget *pane = paneOf(R"({"bagua_gun": )" + roll.chopped(1) + R"(, "guas": [{"idx": 1}]}})",
                               TiebanTab::trigramRoll, &host);
        QCOMPARE(textOf(pane, "TiebanRollArithmetic"), line);
    }

    // The second entry lacks names and has two lines and no sequences. It must still get its
    // place: blank names, "—" for the sequences, and a figure that exists but is empty.
    void rollEntriesShowTheirTrigramsAndSequences()
    {
        QWidget host;
        QWidget *pane = paneOf(R"({"bagua_gun": {"guas": [
            {"idx": 1, "gua": "天火同人", "upper": "乾", "lower": "离", "lines": [1, 0, 1, 1, 1, 1],
             "seqs": ["3111", "4097"], "verses": [{"text": "父属鼠", "num": 2001}]},
            {"idx": 2, "lines": [1, 1], "seqs": []}]}})",
                               TiebanTab::trigramRoll, &host);
        const QList<HexagramFigure *> figures = pane->findChildren<HexagramFigure *>();
        QCOMPARE(figures.size(), 2);
        QVERIFY(!figures[0]->isEmpty());
        QVERIFY(figures[1]->isEmpty());
        const QStringList texts = textsUnder(pane);
        QVERIFY(texts.contains(QStringLiteral("卦1　天火同人")));
        QVERIFY(texts.contains(QStringLiteral("乾上离下　三组数序 3111 / 4097")));
        QVERIFY(texts.contains(QStringLiteral("卦2　")));
        QVERIFY(texts.contains(QStringLiteral("上下　三组数序 —")));
    }

    // The note follows the order of the keys in the JSON text, so parsing must not sort them.
    void ambiguityKeepsTheServersOrder_data()
    {
        QTest::addColumn<QString>("ambiguous");
        QTest::addColumn<QString>("note");
        const QString tail = QStringLiteral("。本盘主取最上者（依可核对的公开命例），另一取法之卦与条文见末尾「备选」。");
        QTest::newRow("one") << R"({"兄弟": [2, 5]})" << "兄弟在2、5爻" + tail;
        // Sorted by character code, 兄弟 would come before 子孙; the expected note keeps 子孙 first, as
        // written.
        QTest::newRow("two, not sorted") << R"({"子孙": [2, 6], "兄弟": [1, 4]})" << "子孙在2、6爻　兄弟在1、4爻" + tail;
        QTest::newRow("empty") << "{}" << "";
        QTest::newRow("a list") << "[1]" << "";
    }
    void ambiguityKeepsTheServersOrder()
    {
        QFETCH(QString, ambiguous);
        QFETCH(QString, note);
        const Json value = parsed(ambiguous);
        QCOMPARE(tiebanAmbiguityNote(ChartValue(value)), note);
    }

    // The base block gets fewer stem-branch and relative texts than it has lines, and the
    // alternative entry has five lines, so the pane must cope with lists that don't match in
    // length.
    void relativesPaneShowsTheBaseBlockAndTheEntries()
    {
        QWidget host;
        QWidget *pane = paneOf(R"({"liuqin": {"gua": "天火同人", "lines": [1, 0, 1, 1, 1, 1],
            "najia": ["己卯", "己丑"], "liuqin": ["父母"], "liuqin_pos": {"父母": [1], "官鬼": [], "子孙": [2, 6]},
            "ambiguous": {"兄弟": [2, 5]},
            "guas": [{"role": "父命", "gua": "乾为天", "upper": "乾", "lower": "乾", "lines": [1, 1, 1, 1, 1, 1],
                      "note": "取二爻变", "verses": [{"text": "父属鼠", "num": 1}]}],
            "alt_guas": [{"role": "长兄", "lines": [1, 1, 1, 1, 1]}]}})",
                               TiebanTab::relativeHexagrams, &host);
        // An absent key and an empty list read differently: 兄弟 has no key and shows 缺, while 官鬼
        // has an empty list and shows nothing after its name. The five names keep a fixed order,
        // whatever the order of the keys.
        QCOMPARE(textOf(pane, "TiebanDistribution"), QStringLiteral("父母 1　兄弟 缺　妻财 缺　官鬼 　子孙 2·6"));
        QVERIFY(textOf(pane, "TiebanAmbiguity").startsWith(QStringLiteral("⚠️ 兄弟在2、5爻。本盘主取最上者")));
        const QStringList texts = textsUnder(pane);
        for (const char *expected : {"基本卦 天火同人", "◆父命", "乾为天", "乾上乾下　数序 —", "｜取二爻变",
                                     "◇ 备选（同一六亲两爻，另一取法）", "◇长兄", "上下　数序 —"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        const QList<HexagramFigure *> figures = pane->findChildren<HexagramFigure *>();
        // One figure for the base, one for 父命 and one for the alternative 长兄. The last has five
        // lines, so it is there but empty.
        QCOMPARE(figures.size(), 3);
        QVERIFY(figures[2]->isEmpty());
    }

    // Without "guas" the pane ends with the sentence that the hexagrams are missing. The ambiguity
    // note and the alternatives are dropped even though the data holds both, which leaves the base
    // as the single figure.
    void relativesWithoutHexagramsSayTheyAreMissing()
    {
        QWidget host;
        QWidget *pane = paneOf(R"({"liuqin": {"gua": "坤为地", "lines": [0, 0, 0, 0, 0, 0],
            "ambiguous": {"兄弟": [2, 5]}, "alt_guas": [{"role": "长兄"}]}})",
                               TiebanTab::relativeHexagrams, &host);
        const QStringList texts = textsUnder(pane);
        QCOMPARE(texts.first(), QStringLiteral("基本卦 坤为地"));
        QCOMPARE(texts.last(), QStringLiteral("基本卦无父母／兄弟／妻财／子孙爻，六亲之卦皆缺位"));
        QCOMPARE(textOf(pane, "TiebanDistribution"), QStringLiteral("父母 缺　兄弟 缺　妻财 缺　官鬼 缺　子孙 缺"));
        QVERIFY(!pane->findChild<ChartLabel *>(QStringLiteral("TiebanAmbiguity")));
        QCOMPARE(pane->findChildren<HexagramFigure *>().size(), 1);
    }

    // A clause counts as checkable as soon as one of its tags names a fact: 性格 alone does not, 性格
    // with 兄弟数 does. An empty tag list and a missing one both mean not checkable.
    void clausesWeighByTheirTags_data()
    {
        QTest::addColumn<QString>("verses");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<bool>>("checkable");
        QTest::newRow("a fact tag makes it semi-bold")
            << R"([{"text": "性情刚直", "tags": ["性格"]}, {"text": "兄弟三人", "tags": ["性格", "兄弟数"]},
                  {"text": "无标", "tags": []}, {"text": "缺标"}])"
            << QStringList{"性情刚直", "兄弟三人", "无标", "缺标"} << QList<bool>{false, true, false, false};
        // The blank text, the bare string and the map without a text are skipped. " 母属牛 " keeps
        // its spaces, so trimming decides just whether a text is blank, and the number 12 is shown
        // as "12".
        QTest::newRow("blank texts and non-maps are left out, others kept untrimmed")
            << R"([{"text": "   "}, "父属鼠", {"num": 3}, {"text": " 母属牛 "}, {"text": 12}])"
            << QStringList{" 母属牛 ", "12"} << QList<bool>{false, false};
        QTest::newRow("no list") << R"({"text": "x"})" << QStringList{} << QList<bool>{};
    }
    void clausesWeighByTheirTags()
    {
        QFETCH(QString, verses);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, checkable);
        const Json value = parsed(verses);
        QWidget host;
        // The list belongs to the host, which deletes it; the reference merely saves writing a
        // pointer below.
        const ClauseList &list = *new ClauseList(ChartValue(value), &host);
        QStringList read;
        QList<bool> weights;
        for (const Clause &clause : list.clauses()) {
            read << clause.text;
            weights << clause.checkable;
        }
        QCOMPARE(read, texts);
        QCOMPARE(weights, checkable);
        const QList<ChartSelectableText *> shown = list.findChildren<ChartSelectableText *>();
        // Stops the test when the counts differ, so the loop below can use one index for both the
        // widgets and the expected weights.
        QCOMPARE(shown.size(), texts.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            QCOMPARE(shown[i]->font().weight(), checkable[i] ? QFont::DemiBold : QFont::Normal);
        QCOMPARE(list.isVisibleTo(&host), !texts.isEmpty());
    }

    void remarksShowAnIconWithThemAsItsHint()
    {
        const Json verses = parsed(R"([{"text": "a", "num": 1, "quality": []},
                                       {"text": "b", "num": 2, "quality": ["<b>异文</b>", "孤证"]}])");
        // The braces matter: with round brackets the line would declare a function named list that
        // takes a ChartValue called verses.
        const ClauseList list{ChartValue(verses)};
        const QList<QWidget *> icons = list.findChildren<QWidget *>(QStringLiteral("ClauseRemark"));
        QCOMPARE(icons.size(), 1);
        QCOMPARE(icons[0]->toolTip(), plainToolTip(QStringLiteral("<b>异文</b>、孤证")));
        // The comparison above uses plainToolTip on both sides and would pass even if that
        // function let markup through. This check pins the escaping itself.
        QVERIFY(icons[0]->toolTip().contains(QStringLiteral("&lt;b&gt;")));
    }

    // Three sources have marks of their own, which need not be their first character: 八卦滚 gives 滚
    // and 六亲命卦 gives 亲. Other sources give their first character, and an empty one gives "?" with
    // a hint that the source is unknown.
    void sourceMarksAndTheirHints_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("hint");
        QTest::newRow("natal") << "本命" << "命" << "本命";
        QTest::newRow("roll") << "八卦滚" << "滚" << "八卦滚";
        QTest::newRow("relatives") << "六亲命卦" << "亲" << "六亲命卦";
        QTest::newRow("another chain: its first character") << "古籍" << "古" << "古籍";
        QTest::newRow("empty") << "" << "?" << "出处未详";
        // This character takes two UTF-16 units in a QString, so a mark cut after one unit would
        // be half a character.
        QTest::newRow("a character beyond the BMP stays whole") << "𠀀籍" << "𠀀" << "𠀀籍";
        QTest::newRow("markup is shown as text") << "<i>书</i>" << "<" << "<i>书</i>";
    }
    void sourceMarksAndTheirHints()
    {
        QFETCH(QString, source);
        QFETCH(QString, mark);
        QFETCH(QString, hint);
        QCOMPARE(tiebanClaimSourceMark(source), mark);
        // The nested pairs build a JSON object, and dump() below turns it into text with the
        // escapes it needs, ready for claimsWith.
        Json claim = {{"text", "父属鼠"}, {"num", 4821}, {"source", source.toStdString()}};
        QWidget host;
        QWidget *pane = paneOf(claimsWith(QStringLiteral("父母"), QString::fromStdString(claim.dump())),
                               TiebanTab::candidatePool, &host);
        const auto *box = pane->findChild<tieban::MarkBox *>(QStringLiteral("TiebanSource"));
        QCOMPARE(box->mark(), mark);
        QCOMPARE(box->toolTip(), plainToolTip(hint));
        QCOMPARE(box->size(), QSize(14, 14));
    }

    // A side box needs both the domain 婚姻 and a side that isn't empty. Its hint has two values: 妻
    // gives the man's view, and other texts, even 双, give the woman's.
    void sideMarksOnlyInMarriage_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("hint");  // empty: no side box
        QTest::newRow("wife: the man's view") << "婚姻" << "妻" << "男命视角";
        QTest::newRow("husband: the woman's view") << "婚姻" << "夫" << "女命视角";
        QTest::newRow("another text likewise") << "婚姻" << "双" << "女命视角";
        QTest::newRow("no side") << "婚姻" << "" << "";
        QTest::newRow("another domain") << "父母" << "妻" << "";
    }
    void sideMarksOnlyInMarriage()
    {
        QFETCH(QString, domain);
        QFETCH(QString, side);
        QFETCH(QString, hint);
        // Tested apart from the pane because the function knows nothing of domains: for the rows
        // without a box it still returns a hint, and for an empty side that is 女命视角. Leaving the
        // box out is up to the pane.
        QCOMPARE(tiebanClaimSideHint(side), side == QStringLiteral("妻") ? QStringLiteral("男命视角")
                                                                       : QStringLiteral("女命视角"));
        const Json claim = {{"text", "妻小三岁"}, {"source", "本命"}, {"side", side.toStdString()}};
        QWidget host;
        QWidget *pane = paneOf(claimsWith(domain, QString::fromStdString(claim.dump())), TiebanTab::candidatePool, &host);
        const auto *box = pane->findChild<tieban::MarkBox *>(QStringLiteral("TiebanSide"));
        QCOMPARE(box != nullptr, !hint.isEmpty());
        if (box) {
            QCOMPARE(box->mark(), side);
            QCOMPARE(box->toolTip(), plainToolTip(hint));
        }
        // The line that explains the sides depends on the domain alone, so the row with 婚姻 and no
        // side expects it although no box is shown.
        bool sidesLine = false;
        for (const ChartLabel *label : pane->findChildren<ChartLabel *>())
            sidesLine |= label->text() == QStringLiteral("夫＝女命视角　妻＝男命视角（本盘已按性别排前）");
        QCOMPARE(sidesLine, domain == QStringLiteral("婚姻"));
    }

    // Covers the whole pool at once: the notice names the domains of _multi joined by 、, and the
    // rest follows as legend, note and then the domains in the order of _domains.
    void thePoolListsDomainsUnderTheNoticeLegendAndNote()
    {
        QWidget host;
        QWidget *pane = paneOf(R"({"direct_claims": {"_domains": ["婚姻", "兄弟", "子女"], "_multi": ["婚姻", "兄弟"],
            "婚姻": [{"text": "妻小三岁", "num": 7120, "source": "本命", "side": "妻", "quality": []},
                     {"text": "夫长五岁", "num": 7121, "source": "八卦滚", "side": "夫"}],
            "兄弟": [{"text": "兄弟三人", "num": 2290, "source": "八卦滚", "quality": ["孤证"]}]}})",
                               TiebanTab::candidatePool, &host);
        QWidget *notice = pane->findChild<QWidget *>(QStringLiteral("TiebanMultiNotice"));
        QVERIFY(notice);
        QCOMPARE(notice->findChild<ChartLabel *>()->text(),
                 QStringLiteral("婚姻、兄弟并列多条，未必皆应。此为本数「候选条文池」之常态，须由您核对哪一条符合实情；"
                                "本盘不做考刻，故不代作取舍。"));
        QStringList texts;
        // Gathers labels and clauses in one walk over the widgets, so the list also proves their
        // order on the pane. Labels directly inside the notice are left out because they were
        // checked above.
        for (const QWidget *widget : pane->findChildren<QWidget *>()) {
            if (const auto *label = qobject_cast<const ChartLabel *>(widget); label && label->parent() != notice)
                texts << label->text();
            else if (const auto *clause = qobject_cast<const ChartSelectableText *>(widget))
                texts << clause->text();
        }
        QCOMPARE(texts.mid(0, 1), QStringList{QStringLiteral("右列方框为条文出处:命=本命 滚=八卦滚")});
        QVERIFY(texts.at(1).startsWith(QStringLiteral("⚠️ 本池只是「候选」:同一领域常有多条互斥条文并列,")));
        // Each clause is followed by its number. 子女 is listed in _domains but has no claims, and
        // still gets its heading.
        QCOMPARE(texts.mid(2), (QStringList{"婚姻", "夫＝女命视角　妻＝男命视角（本盘已按性别排前）", "妻小三岁", "7120",
                                           "夫长五岁", "7121", "兄弟", "兄弟三人", "2290", "子女"}));
        // Claims in the pool are semi-bold without carrying tags, unlike the clauses of a
        // ClauseList.
        for (const ChartSelectableText *clause : pane->findChildren<ChartSelectableText *>())
            QCOMPARE(clause->font().weight(), QFont::DemiBold);
        // An empty quality list and a missing one give no icon; 孤证 on the third claim gives the
        // one counted here.
        QCOMPARE(pane->findChildren<QWidget *>(QStringLiteral("ClauseRemark")).size(), 1);
    }

    void noMultiNoNotice()
    {
        QWidget host;
        QWidget *pane = paneOf(R"({"direct_claims": {"_domains": ["父母"], "_multi": []}})", TiebanTab::candidatePool,
                               &host);
        QVERIFY(!pane->findChild<QWidget *>(QStringLiteral("TiebanMultiNotice")));
        QCOMPARE(pane->findChildren<ChartLabel *>().at(0)->text(), QStringLiteral("右列方框为条文出处:命=本命 滚=八卦滚"));
    }

    void clauseTextsCanBeSelectedWithTheMouse()
    {
        QWidget host;
        host.resize(500, 400);
        QWidget *pane = paneOf(R"({"benming": {"items": {"性格": [{"text": "性情刚直，不肯屈人，心慈面冷"}]}}})",
                               TiebanTab::natalClauses, &host);
        host.show();
        // The clause's width and height are read below to place the mouse, so the window has to be
        // on screen and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *clause = pane->findChild<ChartSelectableText *>();
        QVERIFY(clause && clause->isVisible());
        // Dragging from just inside the top left to the last pixel at the bottom right spans the
        // text even if it wraps.
        const QPoint end(clause->width() - 1, clause->height() - 1);
        QTest::mousePress(clause, Qt::LeftButton, {}, QPoint(1, 3));
        QTest::mouseMove(clause, end);
        QTest::mouseRelease(clause, Qt::LeftButton, {}, end);
        QCOMPARE(clause->selectedText(), QStringLiteral("性情刚直，不肯屈人，心慈面冷"));
    }

    // The palette is set on the host alone and has to reach the clause through its parents.
    void aThemeSwitchRecoloursTheClauses()
    {
        QWidget host;
        host.setPalette(lightTheme().palette());
        QWidget *pane = paneOf(R"({"benming": {"items": {"性格": [{"text": "刚直"}]}}})", TiebanTab::natalClauses, &host);
        auto *clause = pane->findChild<ChartSelectableText *>();
        QCOMPARE(clause->palette().color(QPalette::WindowText), lightTheme().onSurface);
        // The clause already exists at this point, so a colour fixed while it was built would fail
        // the checks below.
        host.setPalette(darkTheme().palette());
        QCOMPARE(clause->palette().color(QPalette::WindowText), darkTheme().onSurface);
        QCOMPARE(clause->palette().color(QPalette::Window), darkTheme().palette().color(QPalette::Window));
    }
};

// The panes are widgets and need the QApplication that this macro creates. The class is declared
// in a .cpp file, so its moc output is included after it.
QTEST_MAIN(TestTiebanPanes)
#include "tst_tieban_panes.moc"
