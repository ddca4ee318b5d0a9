/*
 * Checks which widget chartViewFor builds for a chart entry. The first test compares class names
 * over a table of entries, good and malformed; the second looks into the qizheng card to see when
 * it keeps the entry's detail. The widgets are created without a parent, so a unique_ptr owns each
 * of them.
 */
#include "ui/charts/chart_view_for.h"
#include "ui/charts/qizheng/qizheng_chart_card.h"

#include <QTest>

#include <memory>

class TestChartViewFor : public QObject
{
    Q_OBJECT
private slots:
    // A view needs a type that matches to the letter and data that is a map; an empty map will do.
    // Otherwise the result is an empty box and not null, so "BaZi" or a list as data still gives a
    // widget.
    void entriesPickTheirViewByExactType_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("view");  // the view's class; empty for the empty box
        QTest::newRow("bazi") << R"({"type": "bazi", "data": {"a": 1}})" << "BaziChartView";
        QTest::newRow("qimen") << R"({"type": "qimen", "data": {}})" << "QimenChartView";
        QTest::newRow("liuren") << R"({"type": "liuren", "data": {}})" << "LiurenChartView";
        QTest::newRow("liuyao") << R"({"type": "liuyao", "data": {"yao_list": [{}]}})" << "LiuyaoChartView";
        QTest::newRow("tieban") << R"({"type": "tieban", "data": {}})" << "TiebanChartView";
        QTest::newRow("jyotish") << R"({"type": "jyotish", "data": {}})" << "JyotishChartView";
        QTest::newRow("qizheng") << R"({"type": "qizheng", "data": {}})" << "QiZhengChartCard";
        QTest::newRow("data a list") << R"({"type": "bazi", "data": [1]})" << "";
        QTest::newRow("data a text") << R"({"type": "bazi", "data": "x"})" << "";
        QTest::newRow("other case") << R"({"type": "BaZi", "data": {}})" << "";
        QTest::newRow("unknown type") << R"({"type": "tarot", "data": {}})" << "";
        QTest::newRow("type not text") << R"({"type": 3, "data": {}})" << "";
        QTest::newRow("not a map") << R"([1])" << "";
    }
    void entriesPickTheirViewByExactType()
    {
        QFETCH(QString, entry);
        QFETCH(QString, view);
        std::unique_ptr<QWidget> widget(chartViewFor(Json::parse(entry.toStdString())));
        // The empty box is a plain QWidget, so its meta object is QWidget's own, while the views
        // report their class through theirs.
        const bool emptyBox = widget->metaObject() == &QWidget::staticMetaObject;
        QCOMPARE(emptyBox ? QString() : QString::fromLatin1(widget->metaObject()->className()), view);
        if (emptyBox)
            QCOMPARE(widget->maximumSize(), QSize(0, 0));
    }

    void qiZhengHoldsADetailOnlyForAMapWithKeys()
    {
        // The card is destroyed when the lambda returns. Its auto return type drops a reference,
        // so the caller doesn't hold an alias to a member of the card. The entry must be one that
        // builds a QiZhengChartCard, or the cast gives null.
        const auto detailOf = [](const char *entry) {
            std::unique_ptr<QWidget> widget(chartViewFor(Json::parse(entry)));
            return qobject_cast<QiZhengChartCard *>(widget.get())->detail();
        };
        const auto detail = detailOf(R"({"type": "qizheng", "data": {}, "detail": {"lifeBody": {"lifeSign": "辰"}}})");
        QVERIFY(detail);
        QCOMPARE(detail->lifeBody.lifeSign, "辰");
        // A list, an empty map and a missing key all count as no detail, and the card is built
        // regardless.
        QVERIFY(!detailOf(R"({"type": "qizheng", "data": {}, "detail": [1]})"));
        QVERIFY(!detailOf(R"({"type": "qizheng", "data": {}, "detail": {}})"));
        QVERIFY(!detailOf(R"({"type": "qizheng", "data": {}})"));
    }
};

QTEST_MAIN(TestChartViewFor)
#include "tst_chart_view_for.moc"
