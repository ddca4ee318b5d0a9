/*
 * Checks how slimBaziResult shortens a chart analysis before it is passed on: year rows that say
 * nothing special are dropped, repeated premise sentences are removed, and a note under kNote
 * counts both. The helpers build an analysis with one luck period around the given rows and read
 * the rows and the note back from the result. Input without a list of luck periods must come back
 * as it was.
 */
#include "tools/bazi_slimming.h"

#include <QTest>

Q_DECLARE_METATYPE(Json)

namespace {

const char *const kNote = "瘦身说明";

Json analysisWithRows(const Json &rows)
{
    // The inner braces make a list holding one luck period, which is why rowsOf reads index 0.
    return {{"日主", "丙火"}, {"大运分析", {{{"大运", "壬午"}, {"流年分析", rows}}}}};
}

Json rowsOf(const Json &slimmed)
{
    return slimmed.at("大运分析").at(0).at("流年分析");
}

std::string noteOf(const Json &slimmed)
{
    return slimmed.at(kNote).get<std::string>();
}

}  // namespace

class TestBaziSlimming : public QObject
{
    Q_OBJECT

private slots:
    void plainRowsWithoutSignsAreDropped_data()
    {
        QTest::addColumn<Json>("row");
        QTest::addColumn<bool>("kept");
        const Json plain = {{"年份", 2024}, {"流年", "甲辰"}, {"天干十神", "偏印"}};
        // Copies the plain row and sets one key, so a row's fate depends on that key alone.
        auto with = [&](const char *key, Json value) {
            Json row = plain;
            row[key] = std::move(value);
            return row;
        };
        QTest::newRow("plain") << plain << false;
        QTest::newRow("void true") << with("空亡", true) << true;
        QTest::newRow("void false") << with("空亡", false) << false;
        QTest::newRow("omen") << with("征兆", "破财") << true;
        // A null omen counts as no omen, just as a false 空亡 does, so both rows go.
        QTest::newRow("omen null") << with("征兆", nullptr) << false;
        QTest::newRow("other key") << with("天干关系", "甲庚冲") << true;
        // A row that is not a map cannot be judged by its keys and is kept.
        QTest::newRow("not a map") << Json("2024 甲辰") << true;
    }

    void plainRowsWithoutSignsAreDropped()
    {
        QFETCH(Json, row);
        QFETCH(bool, kept);
        const Json slimmed = slimBaziResult(analysisWithRows(Json::array({row})));
        QCOMPARE(rowsOf(slimmed).size(), size_t(kept ? 1 : 0));
        // Comparing the position with 0 demands that the note begins with the count.
        QVERIFY(noteOf(slimmed).find(kept ? "已省去 0 条" : "已省去 1 条") == 0);
    }

    void premisesAreRemovedAndCounted()
    {
        const Json row = {{"年份", 2025},
                          {"征兆", "贵人"},
                          {"角色前提", "基于引擎初步用神判定"},
                          {"岁运干支角色", {{"天干", "正印"}, {"角色前提", "基于引擎初步用神判定"}}}};
        // 空亡 keeps this row alive. Its null premise is removed but not counted: the total of 2
        // comes from the first row, once at its top level and once inside 岁运干支角色.
        const Json nullPremise = {{"年份", 2026}, {"空亡", true}, {"角色前提", nullptr}};
        const Json input = analysisWithRows(Json::array({row, nullPremise}));
        const Json before = input;
        const Json slimmed = slimBaziResult(input);

        const Json rows = rowsOf(slimmed);
        QCOMPARE(rows.size(), size_t(2));
        QVERIFY(!rows.at(0).contains("角色前提"));
        QCOMPARE(rows.at(0).at("岁运干支角色").dump(), Json({{"天干", "正印"}}).dump());
        QVERIFY(!rows.at(1).contains("角色前提"));
        QVERIFY(noteOf(slimmed).find("并合并 2 处重复的角色前提样板句") != std::string::npos);
        QCOMPARE(slimmed.at("日主").get<std::string>(), std::string("丙火"));
        // The caller's value must stay untouched; slimming works on its own copy.
        QCOMPARE(input.dump(), before.dump());
    }

    void otherValuesPassThrough_data()
    {
        QTest::addColumn<Json>("value");
        QTest::newRow("no luck periods") << Json{{"日主", "丙火"}};
        QTest::newRow("luck periods not a list") << Json{{"大运分析", "无"}};
        QTest::newRow("text") << Json("分析");
        QTest::newRow("null") << Json();
    }

    void otherValuesPassThrough()
    {
        QFETCH(Json, value);
        // Equal dumps also prove that no note was added to these values.
        QCOMPARE(slimBaziResult(value).dump(), value.dump());
    }

    void periodsWithoutYearRowsStayAndStillGetTheNote()
    {
        const Json input = {{"大运分析", {{{"大运", "壬午"}}, "文本"}}};
        const Json slimmed = slimBaziResult(input);
        // A period without year rows and a period that is mere text both survive unchanged, yet
        // the note is written with a count of 0.
        QCOMPARE(slimmed.at("大运分析").dump(), input.at("大运分析").dump());
        QVERIFY(noteOf(slimmed).find("已省去 0 条") == 0);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not in a header.
QTEST_GUILESS_MAIN(TestBaziSlimming)
#include "tst_bazi_slimming.moc"
