/*
 * Checks how referral records are read from JSON and how their amounts, counts and links are
 * turned into display text. Formatting and payout cases are tables: a slot ending in _data adds
 * columns and rows, and Qt Test then runs the slot of the same name once per row, where QFETCH
 * picks values by column name and exact type. The reader cases instead call several readers on one
 * ReferralData, so what an earlier call stored is part of what the later checks see.
 */
#include "ui/daily/record_fields.h"
#include "ui/referral/referral_data.h"
#include "ui/referral/referral_format.h"

#include <QTest>

class TestReferralRecords : public QObject
{
    Q_OBJECT
private slots:
    void centsShowAsDollarsWithTwoDecimals_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1234") << qint64(1234) << "$12.34";
        QTest::newRow("5") << qint64(5) << "$0.05";
        QTest::newRow("0") << qint64(0) << "$0.00";
        QTest::newRow("100") << qint64(100) << "$1.00";
        // The minus follows the dollar sign, and the cents carry no sign of their own: -1205 gives
        // -12 and 05.
        QTest::newRow("negative") << qint64(-1205) << "$-12.05";
    }
    void centsShowAsDollarsWithTwoDecimals()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, shown);
        QCOMPARE(formatCents(cents), shown);
    }

    void countsShortenWithHalvesAwayFromZero_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("shown");
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1K";
        QTest::newRow("1500 half") << qint64(1500) << "2K";
        QTest::newRow("12345") << qint64(12'345) << "12K";
        // The unit is chosen before rounding: 999999 is still below a million, so 999.999 thousand
        // rounds up to 1000K and not to 1.0M.
        QTest::newRow("999999") << qint64(999'999) << "1000K";
        QTest::newRow("1000000") << qint64(1'000'000) << "1.0M";
        QTest::newRow("1500000") << qint64(1'500'000) << "1.5M";
        // 1.25 is an exact tie, so rounding half to even would give 1.2M here.
        QTest::newRow("1250000 half") << qint64(1'250'000) << "1.3M";
        QTest::newRow("2000000") << qint64(2'000'000) << "2.0M";
        QTest::newRow("negative") << qint64(-5000) << "-5000";
    }
    void countsShortenWithHalvesAwayFromZero()
    {
        QFETCH(qint64, n);
        QFETCH(QString, shown);
        QCOMPARE(formatCompactCount(n), shown);
    }

    void missingFieldsTakeTheirDefaultsAndWrongTypesThrow()
    {
        ReferralData data;
        // A fraction is cut, not rounded (3.9 becomes 3), and an explicit null counts the same as
        // an absent field.
        data.readStats({{"signups", 3.9}, {"code", nullptr}});
        QCOMPARE(data.signups, 3);
        QVERIFY(!data.code && !data.shareUrl);
        QCOMPARE(data.totalRewardTokens, 0);
        QVERIFY_THROWS_EXCEPTION(UnreadableRecord, data.readStats({{"code", 12}}));
        QVERIFY_THROWS_EXCEPTION(UnreadableRecord, data.readStats({{"signups", "3"}}));
        QVERIFY_THROWS_EXCEPTION(UnreadableRecord, data.readCommission({{"recurring", 1}}));
    }

    // Only a JSON integer replaces the purchase share; 0 included, 1.0 refused.
    void commissionsOwnPurchaseShareReplacesTheRulesOnlyAsAnInteger()
    {
        ReferralData data;
        data.readRewardRules({{"referrer_paid_pct", 15}});
        data.readCommission({{"commission_enabled", true}});
        QCOMPARE(data.referrerPaidPct, 15);
        data.readCommission({{"referrer_paid_pct", 0}});
        QCOMPARE(data.referrerPaidPct, 0);
        data.readRewardRules({{"referrer_paid_pct", 15}});
        // The throw does not undo fields already read: pendingCents becomes 700 while the share
        // keeps its 15, so a caller that catches UnreadableRecord holds a partly updated record.
        QVERIFY_THROWS_EXCEPTION(UnreadableRecord, data.readCommission({{"pending_cents", 700}, {"referrer_paid_pct", 1.0}}));
        QCOMPARE(data.referrerPaidPct, 15);
        QCOMPARE(data.pendingCents, 700);
    }

    void payoutNeedsAtLeastOneCentAndTheMinimum_data()
    {
        QTest::addColumn<qint64>("pending");
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<bool>("possible");
        // Zero meets a minimum of zero, so the payout is refused here only by the separate rule of
        // at least one cent.
        QTest::newRow("0/0") << qint64(0) << qint64(0) << false;
        QTest::newRow("500/1000") << qint64(500) << qint64(1000) << false;
        QTest::newRow("1000/1000") << qint64(1000) << qint64(1000) << true;
        QTest::newRow("1/0") << qint64(1) << qint64(0) << true;
    }
    void payoutNeedsAtLeastOneCentAndTheMinimum()
    {
        QFETCH(qint64, pending);
        QFETCH(qint64, minimum);
        QFETCH(bool, possible);
        ReferralData data;
        data.pendingCents = pending;
        data.minPayoutCents = minimum;
        QCOMPARE(data.payoutPossible(), possible);
    }

    void shareLinkDropsOnlyALowerCaseLeadingSchemeAndWww_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("https www") << "https://www.orvessa.example/i?ref=A" << "orvessa.example/i?ref=A";
        QTest::newRow("http") << "http://orvessa.example/r" << "orvessa.example/r";
        QTest::newRow("upper case") << "HTTPS://www.orvessa.example" << "HTTPS://www.orvessa.example";
        QTest::newRow("www later") << "orvessa.example/www.x" << "orvessa.example/www.x";
    }
    void shareLinkDropsOnlyALowerCaseLeadingSchemeAndWww()
    {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        QCOMPARE(displayedShareUrl(url), shown);
    }
};

QTEST_GUILESS_MAIN(TestReferralRecords)
#include "tst_referral_records.moc"
