#include "ui/charts/chart_view_for.h"

#include <QTest>

#include <memory>

class TestChartViewFor : public QObject
{
    Q_OBJECT
private slots:
    void entriesPickTheirViewByExactType_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("view");  // the view's class; empty for the empty box
        QTest::newRow("bazi") << R"({"type": "bazi", "data": {"a": 1}})" << "BaziChartView";
        QTest::newRow("qimen") << R"({"type": "qimen", "data": {}})" << "QimenChartView";
        QTest::newRow("liuren") << R"({"type": "liuren", "data": {}})" << "LiurenChartView";
        QTest::newRow("liuyao") << R"({"type": "liuyao", "data": {"yao_list": [{}]}})" << "LiuyaoChartView";
        QTest::newRow("every system") << R"({"type": "tieban", "data": {}})" << "ChartPlaceholderView";
        QTest::newRow("jyotish") << R"({"type": "jyotish", "data": {}})" << "ChartPlaceholderView";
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
        const bool emptyBox = widget->metaObject() == &QWidget::staticMetaObject;
        QCOMPARE(emptyBox ? QString() : QString::fromLatin1(widget->metaObject()->className()), view);
        if (auto *placeholder = qobject_cast<ChartPlaceholderView *>(widget.get())) {
            QCOMPARE(placeholder->chartType(), QString::fromStdString(Json::parse(entry.toStdString())["type"]));
            QCOMPARE(placeholder->data().dump(), Json::parse(entry.toStdString())["data"].dump());
        }
        if (emptyBox)
            QCOMPARE(widget->maximumSize(), QSize(0, 0));
    }

    void onlyQiZhengTakesAMapDetail()
    {
        const auto detailOf = [](const char *entry) {
            std::unique_ptr<QWidget> widget(chartViewFor(Json::parse(entry)));
            return qobject_cast<ChartPlaceholderView *>(widget.get())->detail();
        };
        QCOMPARE(detailOf(R"({"type": "qizheng", "data": {}, "detail": {"d": 1}})")->dump(), std::string(R"({"d":1})"));
        QVERIFY(!detailOf(R"({"type": "qizheng", "data": {}, "detail": [1]})"));
        QVERIFY(!detailOf(R"({"type": "qizheng", "data": {}})"));
        QVERIFY(!detailOf(R"({"type": "tieban", "data": {}, "detail": {"d": 1}})"));
    }
};

QTEST_MAIN(TestChartViewFor)
#include "tst_chart_view_for.moc"
