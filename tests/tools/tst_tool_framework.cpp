/*
 * Tests the parts the tool executors share: the result object, the argument readers, the check of
 * arguments against a tool's parameter specification, and the birth-time arithmetic. These are
 * plain function calls with no server or fixture. The readers differ mainly in what they do with
 * text and unreadable values, so one set of arguments is passed through several of them to show
 * the differences side by side.
 */
#include "tools/argument_readers.h"
#include "tools/birth_time.h"
#include "tools/tool_catalogue.h"
#include "tools/tool_result.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(Json)

class TestToolFramework : public QObject
{
    Q_OBJECT

private slots:
    void toJsonWritesOnlyTheFieldsThatAreSet()
    {
        const Json failure = ToolResult::failure("bad", "calculate_bazi").toJson();
        // Compared as text, which also fixes the order: success first, then error or data, then
        // tool.
        QCOMPARE(failure.dump(), std::string(R"({"success":false,"error":"bad","tool":"calculate_bazi"})"));
        const Json success = ToolResult::ok({{"a", 1}}, "calculate_bazi").toJson();
        QCOMPARE(success.dump(), std::string(R"({"success":true,"data":{"a":1},"tool":"calculate_bazi"})"));
        // `success` is written even when nothing else is set, and a default-made result counts as
        // a failure.
        QCOMPARE(ToolResult{}.toJson().dump(), std::string(R"({"success":false})"));
    }

    void readersCoerceValuesAsTheirTableSays()
    {
        // One argument set for all readers; " 119.30 ", "abc" and "null" are the values on which
        // they part ways.
        const Json args = {{"n", 5.5},      {"i", 8},        {"t", " 119.30 "}, {"bad", "abc"},
                           {"nul", nullptr}, {"yes", " Yes "}, {"zero", 0},     {"nulltext", "null"},
                           {"list", {1}},   {"flag", false}};
        QCOMPARE(readNumber(args, "n"), std::optional<double>(5.5));
        QCOMPARE(readNumber(args, "i"), std::optional<double>(8));
        QVERIFY(!readNumber(args, "nul"));
        QVERIFY(!readNumber(args, "absent"));
        // The strict readers throw on text, even on text that holds a number; null and absent keys
        // merely give no value.
        QVERIFY_THROWS_EXCEPTION(ToolArgumentError, readNumber(args, "t"));
        QVERIFY_THROWS_EXCEPTION(ToolArgumentError, readInteger(args, "t"));
        // A fraction is cut to its whole part, 5.5 to 5, and not refused.
        QCOMPARE(readInteger(args, "n"), std::optional<qint64>(5));

        // The loose readers trim and parse text, and where that fails give no value or the
        // caller's fallback; they do not throw.
        QCOMPARE(readLooseNumber(args, "t"), std::optional<double>(119.30));
        QVERIFY(!readLooseNumber(args, "bad"));
        QVERIFY(!readLooseNumber(args, "list"));
        QCOMPARE(readLooseInteger(args, "bad", 20), 20);
        QCOMPARE(readLooseInteger(Json{{"s", "30"}}, "s", 20), 30);
        QCOMPARE(readLooseInteger(args, "absent", 7), 7);

        QCOMPARE(readNumberOrText(args, "t"), std::optional<double>(119.30));
        QVERIFY(!readNumberOrText(args, "bad"));
        // The text "null" counts as no value here, as a JSON null would.
        QVERIFY(!readOptionalNumber(args, "nulltext"));
        QCOMPARE(readOptionalNumber(Json{{"s", " 8 "}}, "s"), std::optional<double>(8));

        QVERIFY(readFlag(args, "yes"));
        QVERIFY(!readFlag(args, "zero"));
        QVERIFY(readFlag(args, "i"));
        QVERIFY(!readFlag(args, "flag"));
        QVERIFY(!readFlag(args, "absent"));
        // Three outcomes are possible: "null" gives no value, while "abc", which is no known word
        // for yes, gives false.
        QVERIFY(!readOptionalFlag(args, "nulltext"));
        QCOMPARE(readOptionalFlag(args, "bad"), std::optional<bool>(false));
        QCOMPARE(readOptionalFlag(args, "flag"), std::optional<bool>(false));
    }

    void nonFiniteNumbersCountAsMissing()
    {
        // The text "inf" is included because number parsers commonly accept it, so testing the
        // JSON type alone would not keep infinity out.
        const Json args = {{"nan", std::numeric_limits<double>::quiet_NaN()},
                           {"inf", std::numeric_limits<double>::infinity()},
                           {"text", "inf"}};
        QVERIFY(!readNumber(args, "nan"));
        QVERIFY(!readNumber(args, "inf"));
        QVERIFY(!readInteger(args, "inf"));
        QVERIFY(!readLooseNumber(args, "text"));
        QVERIFY(!readNumberOrText(args, "nan"));
        // Converting NaN to an integer is undefined in C++, so the fallback has to be chosen
        // before any cast.
        QCOMPARE(readLooseInteger(args, "nan", 3), 3);
    }

    void checkArgumentsTellsIntegersFromFractions_data()
    {
        QTest::addColumn<Json>("arguments");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QStringList>("missing");
        const Json base = {{"date", "2024-01-01"}, {"time", "10:00"}};
        // Copies `base` for each row, so a key set for one row does not leak into the next.
        auto with = [&](const char *key, Json value) {
            Json args = base;
            args[key] = std::move(value);
            return args;
        };
        QTest::newRow("only required") << base << true << QStringList();
        QTest::newRow("integer 3") << with("jia", 3) << true << QStringList();
        // The stored JSON type decides, not the value: 2.0 is a floating-point number and fails an
        // integer parameter. The other way round is allowed, as the row with 8 for a number shows.
        QTest::newRow("integer written 2.0") << with("jia", 2.0) << false << QStringList();
        QTest::newRow("number takes 8") << with("utc_offset", 8) << true << QStringList();
        QTest::newRow("number takes 5.5") << with("utc_offset", 5.5) << true << QStringList();
        QTest::newRow("boolean as text") << with("is_dst", "true") << false << QStringList();
        // Null passes for an optional parameter whatever its type.
        QTest::newRow("null is absent") << with("jia", nullptr) << true << QStringList();
        QTest::newRow("unknown key ignored") << with("extra", "x") << true << QStringList();
        QTest::newRow("time missing") << Json{{"date", "2024-01-01"}} << false << QStringList{"time"};
        // Missing names come in the order date, time, and a missing required argument also fails
        // the check itself.
        QTest::newRow("both missing") << Json::object() << false << QStringList{"date", "time"};
    }

    void checkArgumentsTellsIntegersFromFractions()
    {
        QFETCH(Json, arguments);
        QFETCH(bool, passes);
        QFETCH(QStringList, missing);
        const ParameterSpec &spec = toolSpec("calculate_qimen").parameters;
        QCOMPARE(checkArguments(spec, arguments), passes);
        QCOMPARE(missingRequired(spec, arguments), missing);
    }

    void enumerationsAcceptOnlyTheirTexts()
    {
        const ParameterSpec &spec = toolSpec("calculate_bazi").parameters;
        Json args = {{"birth_date", "1990-01-01"}, {"birth_time", "10:00"}, {"gender", "女"}};
        QVERIFY(checkArguments(spec, args));
        // The text must match the enumeration as it stands; the check does not translate words for
        // gender.
        args["gender"] = "woman";
        QVERIFY(!checkArguments(spec, args));
        args["gender"] = 1;
        QVERIFY(!checkArguments(spec, args));
    }

    void genderWordsBecomeChinese()
    {
        QCOMPARE(normaliseGender("Male"), QStringLiteral("男"));
        QCOMPARE(normaliseGender("F"), QStringLiteral("女"));
        QCOMPARE(normaliseGender("女"), QStringLiteral("女"));
        // Case is ignored but blanks are not trimmed, and a word it does not know comes back
        // unchanged. Text with blanks around it must be trimmed before this call.
        QCOMPARE(normaliseGender("Male "), QStringLiteral("Male "));
    }

    void candidateLabelsNameTheOffset()
    {
        QCOMPARE(candidateLabel(0), QStringLiteral("报告时辰（原时间）"));
        // A negative offset lies before the reported hour, and the label shows the count without
        // its sign.
        QCOMPARE(candidateLabel(-2), QStringLiteral("前2个时辰"));
        QCOMPARE(candidateLabel(1), QStringLiteral("后1个时辰"));
    }

    void shiftBirthTimeMovesTheWallClock_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("shiftedDate");
        QTest::addColumn<QString>("shiftedTime");
        // One step is two hours: 23:30 becomes 01:30 and the date moves on a day.
        QTest::newRow("over midnight") << "1990-01-01" << "23:30" << 1 << "1990-01-02" << "01:30";
        QTest::newRow("back over midnight") << "1990-01-01" << "00:40" << -1 << "1989-12-31" << "22:40";
        // The year is written back without padding, so "0999" returns as "999".
        QTest::newRow("year below 1000") << "0999-04-30" << "23:00" << 1 << "999-05-01" << "01:00";
        // Three steps are six hours; 2000 was a leap year, so the day before 1 March is 29
        // February.
        QTest::newRow("three back") << "2000-03-01" << "03:00" << -3 << "2000-02-29" << "21:00";
        // China's clocks jumped at 02:00 on 1988-04-10; the wall clock does not.
        QTest::newRow("daylight-saving night") << "1988-04-10" << "01:30" << 1 << "1988-04-10" << "03:30";
        // Clocks went back that night. Adding two elapsed hours in that zone would give 01:30, but
        // the wall clock gives 02:30.
        QTest::newRow("daylight-saving end") << "1988-09-11" << "00:30" << 1 << "1988-09-11" << "02:30";
    }

    void shiftBirthTimeMovesTheWallClock()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(int, offset);
        const ShiftedBirthTime shifted = shiftBirthTime(date, time, offset);
        QTEST(shifted.date, "shiftedDate");
        QTEST(shifted.time, "shiftedTime");
    }

    void shiftBirthTimeRejectsDatesThatDoNotExist()
    {
        // A day that does not exist is refused, not rolled over into March. The next two have a
        // negative year and a letter among the digits.
        QVERIFY_THROWS_EXCEPTION(ToolArgumentError, shiftBirthTime("1990-02-30", "10:00", 1));
        QVERIFY_THROWS_EXCEPTION(ToolArgumentError, shiftBirthTime("-0500-03-01", "10:00", 1));
        QVERIFY_THROWS_EXCEPTION(ToolArgumentError, shiftBirthTime("1990-0a-01", "10:00", 1));
    }

    void boundaryIsTheNearestOddHour_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<int>("distance");
        QTest::newRow("21:10") << 21 << 10 << 21 << 10;
        // 22:00 is 60 minutes from both 21:00 and 23:00, and the smaller hour is kept.
        QTest::newRow("22:00 ties, first wins") << 22 << 0 << 21 << 60;
        QTest::newRow("00:50") << 0 << 50 << 1 << 10;
        // 50 minutes past 23:00 but 70 before 01:00, so the distance has to be measured across
        // midnight to compare the two.
        QTest::newRow("23:50") << 23 << 50 << 23 << 50;
        // Midnight is 60 minutes from both 23:00 and 01:00; hour 1 is the expected answer.
        QTest::newRow("00:00 wraps to 23:00") << 0 << 0 << 1 << 60;
        QTest::newRow("20:50") << 20 << 50 << 21 << 10;
    }

    void boundaryIsTheNearestOddHour()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        const BoundaryDistance found = boundaryWarningMinute(hour, minute);
        QTEST(found.boundaryHour, "boundary");
        QTEST(found.minutes, "distance");
        QCOMPARE(boundaryText(1), QStringLiteral("01:00"));
    }
};

QTEST_GUILESS_MAIN(TestToolFramework)
#include "tst_tool_framework.moc"
