/*
 * Pins the tool definitions offered to the model, without any server. The whole catalogue is
 * compared with a golden file, entry by entry and as dumped text; further tests then spell out
 * single rules that such a comparison would not explain: key order, required lists, defaults and
 * the system each tool belongs to. A deliberate change to a definition therefore needs the golden
 * file changed with it.
 */
#include "tools/tool_catalogue.h"

#include <QFile>
#include <QTest>

class TestToolCatalogue : public QObject
{
    Q_OBJECT

    static Json definitionOf(const char *name) { return functionDefinition(toolSpec(QString::fromLatin1(name))); }

private slots:
    // tests/tools/data/tool_definitions.json was checked by hand, text by
    // text, against the catalogue as it should be sent.
    void definitionsMatchTheReviewedGoldenFile()
    {
        // The environment variable must name the test data directory; when it is unset the path
        // starts at /tools and the open below fails.
        QFile file(qEnvironmentVariable("ORVESSA_TEST_DATA") + QStringLiteral("/tools/data/tool_definitions.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto golden = json::parse(file.readAll());
        QVERIFY(golden && golden->is_array());

        // Both sizes are checked before the loop, which indexes the catalogue by the golden file's
        // length. Adding a tool means raising this number and extending the file.
        QCOMPARE(toolCatalogue().size(), size_t(15));
        QCOMPARE(golden->size(), toolCatalogue().size());
        for (size_t i = 0; i < golden->size(); ++i) {
            const Json actual = functionDefinition(toolCatalogue()[i]);
            const Json &expected = golden->at(i);
            // Entries are paired by position, so reordering the catalogue fails too; the message
            // names the tool at fault.
            QVERIFY2(actual.dump() == expected.dump(), qPrintable(toolCatalogue()[i].name));
        }
    }

    void schemaPropertiesKeepTheirKeyOrder()
    {
        const Json mode = definitionOf("tieban_kaoke").at("function").at("parameters").at("properties").at("mode");
        QStringList keys;
        for (const auto &[key, value] : mode.items())
            keys << QString::fromStdString(key);
        // The order is not alphabetical, so this fails if the schema is ever held in a type that
        // sorts its keys.
        QCOMPARE(keys, QStringList({"type", "description", "enum", "default"}));
        QCOMPARE(mode.at("default").dump(), std::string("\"verify\""));
    }

    void requiredListsOnlyWhatIsRequired()
    {
        const Json lookup = definitionOf("location_lookup").at("function").at("parameters");
        QCOMPARE(lookup.at("required").dump(), std::string("[\"location\"]"));
        // An optional parameter without a default has no "default" key at all.
        QVERIFY(!lookup.at("properties").at("fuzzy").contains("default"));
        // With nothing required the key is left out, not written as an empty list.
        QVERIFY(!definitionOf("tieban_kaoke").at("function").at("parameters").contains("required"));
        const Json periods = definitionOf("calculate_jyotish_periods").at("function").at("parameters");
        // The search includes the quotation marks, so only a complete name matches.
        QVERIFY(periods.at("required").dump().find("\"date_from\"") != std::string::npos);
        QVERIFY(periods.at("required").dump().find("\"date_to\"") == std::string::npos);
        const Json mode = definitionOf("calculate_jyotish").at("function").at("parameters").at("properties").at("mode");
        QCOMPARE(mode.at("enum").dump(), std::string("[\"qa\",\"full\"]"));
        QCOMPARE(mode.at("default").dump(), std::string("\"qa\""));
    }

    // The codes the Liu Yao executor derives: 0 still yin, 1 still yang,
    // 2 moving yin, 3 moving yang; the model must be told the same.
    void liuyaoCodesAreDescribedAsTheExecutorReadsThem()
    {
        const Json xuanyao =
            definitionOf("calculate_liuyao").at("function").at("parameters").at("properties").at("xuanyao");
        QVERIFY(xuanyao.at("description").get<std::string>().find("0=少阴，1=少阳，2=老阴，3=老阳") != std::string::npos);
    }

    void toolsBelongToTheirSystems()
    {
        QCOMPARE(toolSystem("calculate_bazi_candidates"), std::optional<QString>("bazi"));
        QCOMPARE(toolSystem("calculate_qizheng_transit"), std::optional<QString>("qizheng"));
        QCOMPARE(toolSystem("calculate_jyotish_periods"), std::optional<QString>("jyotish"));
        QCOMPARE(toolSystem("tieban_kaoke"), std::optional<QString>("tieban"));
        QVERIFY(!toolSystem("location_lookup"));
        QVERIFY(!toolSystem("time_convert"));
        // A tool added later must map to a system or be listed here as an exception.
        for (const ToolSpec &tool : toolCatalogue()) {
            if (tool.name != QLatin1String("location_lookup") && tool.name != QLatin1String("time_convert"))
                QVERIFY2(toolSystem(tool.name), qPrintable(tool.name));
        }
    }
};

QTEST_GUILESS_MAIN(TestToolCatalogue)
#include "tst_tool_catalogue.moc"
