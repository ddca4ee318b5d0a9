/*
 * Pins down the texts of the Qi Zheng detail view without any widget: number formats, the house
 * label of a star, the spans of limit periods, and the lists of attributes and role stars. The
 * helpers build small records with just the fields a test needs, and the other fields stay absent.
 * Much of it is about absent values, which come out as an empty text, a question mark or a dash
 * depending on the function, and about zero, which counts as a value.
 */
#include "ui/charts/qizheng/qizheng_detail_texts.h"

#include <QTest>

#include <algorithm>

using namespace qizheng;
using OptionalNumber = std::optional<double>;
// Test columns travel in a QVariant, so the type has to be known to Qt's meta-type system before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(OptionalNumber)

namespace {

// Leaving out the second argument gives a star without a house of its own.
QiZhengStar star(const QString &sign, const QString &house = {})
{
    QiZhengStar s;
    s.name = QStringLiteral("太阳");
    s.sign = sign;
    s.house = house;
    return s;
}

// Filled by position, so a change in the field order of QiZhengHouse has to be followed here.
QiZhengHouse house(const QString &name, const QString &sign)
{
    return {name, std::nullopt, sign, {}};
}

}  // namespace

class TestQiZhengDetailTexts : public QObject
{
    Q_OBJECT
private slots:
    // The functions are called while the table is filled, and the test itself merely compares two
    // strings.
    void numberFormats_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The degree within a sign is the remainder by 30, brought into 0 up to but not including
        // 30: 75.5 - 60 = 15.5 and -10 + 30 = 20.
        QTest::newRow("sign degree 75.5") << formatSignDegree(75.5) << "15.50";
        QTest::newRow("sign degree -10") << formatSignDegree(-10) << "20.00";
        QTest::newRow("sign degree 30") << formatSignDegree(30) << "0.00";
        // Adding 30 to so small a negative number gives exactly 30 in a double, which would print
        // as "30.00", a degree that no sign has. It must wrap to 0.
        QTest::newRow("sign degree tiny negative") << formatSignDegree(-1e-17) << "0.00";
        QTest::newRow("sign degree absent") << formatSignDegree(std::nullopt) << "";
        QTest::newRow("degrees") << formatDegrees(123.456) << "123.46°";
        QTest::newRow("degrees absent") << formatDegrees(std::nullopt) << "";
        // 95.25 is exact in binary, so this is a true tie, and it is rounded up; rounding half to
        // even would give "95.2".
        QTest::newRow("fixed 1") << formatFixed(95.25, 1) << "95.3";
        QTest::newRow("fixed absent") << formatFixed(std::nullopt, 2) << "";
        QTest::newRow("whole 7.8") << wholeNumber(7.8) << "7";
        QTest::newRow("whole -7.8") << wholeNumber(-7.8) << "-7";
        // Cutting -0.5 towards zero gives a negative zero, which must not print its sign.
        QTest::newRow("whole -0.5") << wholeNumber(-0.5) << "0";
        // These are the exact digits of the double nearest to 1e30. It fits no common integer
        // type, so the number must not pass through an integer cast.
        QTest::newRow("whole beyond any integer") << wholeNumber(1e30) << "1000000000000000019884624838656";
        QTest::newRow("childhood 7.8") << childhoodYearsText(7.8) << "7 年";
        QTest::newRow("childhood absent") << childhoodYearsText(std::nullopt) << "";
        QTest::newRow("age whole") << ageNumber(12) << "12";
        QTest::newRow("age half") << ageNumber(12.5) << "12.5";
    }

    void numberFormats()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void houseLabel_data()
    {
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("ownHouse");
        QTest::addColumn<QString>("label");
        QTest::newRow("own house wins") << "午" << "迁移" << "迁移";
        QTest::newRow("fifth house on the sign") << "午" << "" << "第5宫男女";
        QTest::newRow("no house on the sign") << "亥" << "" << "亥";
        QTest::newRow("nothing at all") << "" << "" << "";
    }

    // The fourth house matches the sign too but has no name: it is passed over.
    void houseLabel()
    {
        QFETCH(QString, sign);
        QFETCH(QString, ownHouse);
        QFETCH(QString, label);
        // 男女 is at index 4 and counts as house 5. 奴仆 has the same sign but comes later, so the
        // first named match wins. 兄弟 has no sign: a star without a sign must not match it, which
        // the "nothing at all" row checks.
        const std::vector<QiZhengHouse> houses{house(QStringLiteral("命宫"), QStringLiteral("辰")),
                                               house(QStringLiteral("财帛"), QStringLiteral("卯")),
                                               house(QStringLiteral("兄弟"), QString()),
                                               house(QString(), QStringLiteral("午")),
                                               house(QStringLiteral("男女"), QStringLiteral("午")),
                                               house(QStringLiteral("奴仆"), QStringLiteral("午"))};
        QCOMPARE(houseLabelFor(star(sign, ownHouse), houses), label);
    }

    void missingHouse()
    {
        QVERIFY(!hasMissingHouse({}));
        QVERIFY(!hasMissingHouse({star(QStringLiteral("午"), QStringLiteral("命宫"))}));
        // One star without a house is enough, even when another star has one.
        QVERIFY(hasMissingHouse({star(QStringLiteral("午"), QStringLiteral("命宫")), star(QStringLiteral("午"))}));
    }

    void periodSpans_data()
    {
        QTest::addColumn<OptionalNumber>("startAge");
        QTest::addColumn<OptionalNumber>("endAge");
        QTest::addColumn<OptionalNumber>("startYear");
        QTest::addColumn<OptionalNumber>("endYear");
        QTest::addColumn<QString>("ages");
        QTest::addColumn<QString>("years");
        const OptionalNumber none;
        QTest::newRow("whole") << OptionalNumber(1) << OptionalNumber(12) << OptionalNumber(1990)
                               << OptionalNumber(2001) << "1–12 岁" << "1990–2001";
        // Years are cut to whole numbers, 2001.7 to 2001, while ages keep their half. A missing
        // end becomes a question mark as long as the other end is known.
        QTest::newRow("open end") << OptionalNumber(12.5) << none << none << OptionalNumber(2001.7) << "12.5–? 岁"
                                  << "?–2001";
        QTest::newRow("open start") << none << OptionalNumber(12) << OptionalNumber(1990) << none << "?–12 岁"
                                    << "1990–?";
        // With both ends missing the ages give a dash but the years an empty text.
        QTest::newRow("nothing") << none << none << none << none << "—" << "";
    }

    void periodSpans()
    {
        QFETCH(OptionalNumber, startAge);
        QFETCH(OptionalNumber, endAge);
        QFETCH(OptionalNumber, startYear);
        QFETCH(OptionalNumber, endYear);
        const QiZhengLimitPeriod period{QStringLiteral("命宫"), QStringLiteral("辰"), startAge, endAge, startYear,
                                        endYear};
        QTEST(ageSpan(period), "ages");
        QTEST(yearSpan(period), "years");
    }

    void starAttributesDropTheAbsent()
    {
        QiZhengStar s = star(QStringLiteral("午"));
        s.longitude = 51.32;
        // Zero is a value here, not an absent one, so the latitude must stay in the list.
        s.latitude = 0;
        s.rightAscension = 48.9;
        s.declination = 18.2;
        s.trueAltitude = 28.1;
        s.apparentAltitude = 28.13;
        s.signDegree = 21.32;
        s.houseRuler = QStringLiteral("金星");
        s.wuXing = QStringLiteral("火");
        s.energyState = {QStringLiteral("庙"), QStringLiteral("旺")};
        s.rules = {QStringLiteral("命"), QStringLiteral("财")};
        s.fixedStars = {QStringLiteral("天乙")};
        const LabelValuePairs shown = withValues(starAttributePairs(s));
        QCOMPARE(shown.size(), std::size_t(13));
        // The one label checked as missing: no field for it was set, so withValues drops its pair.
        QVERIFY(std::none_of(shown.begin(), shown.end(), [](const auto &p) { return p.first == "方位"; }));
        // Energy states are joined with "·", rules with "、". The fixed indexes also hold the order
        // of the pairs, so a new attribute ahead of them shifts these checks.
        QCOMPARE(shown[5], std::make_pair(QStringLiteral("能量"), QStringLiteral("庙·旺")));
        QCOMPARE(shown[6].second, QStringLiteral("命、财"));
        // Of the values set above only the latitude of 0 gives this text.
        QCOMPARE(shown[8].second, QStringLiteral("0.00"));
    }

    void roleStarsInTableOrder()
    {
        QiZhengTianXing only;
        only.tianLu = QStringLiteral("月孛");
        const LabelValuePairs shown = withValues(roleStarPairs(only));
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0], std::make_pair(QStringLiteral("天禄"), QStringLiteral("月孛")));
        // Before withValues the list holds all eleven roles in a fixed order, beginning with 职元,
        // whether or not they have a star.
        QCOMPARE(roleStarPairs(only).front().first, QStringLiteral("职元"));
        QCOMPARE(roleStarPairs(only).size(), std::size_t(11));
    }
};

QTEST_MAIN(TestQiZhengDetailTexts)
#include "tst_qizheng_detail_texts.moc"
