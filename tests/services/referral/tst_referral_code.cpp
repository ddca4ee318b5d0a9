/*
 * Runs referralCodeFromAddress over a table of addresses. The "ref" value in the query comes
 * first, the one in the fragment's own query is the fallback, and the result is none when neither
 * holds text.
 */
#include "services/referral/referral_code.h"

#include <QTest>

class TestReferralCode : public QObject
{
    Q_OBJECT

private slots:
    void codeComesFromTheQueryElseTheFragment_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::optional<QString>>("code");
        QTest::newRow("query") << "https://app.example/?ref=AB12" << std::optional<QString>("AB12");
        // Everything after "#" is the fragment, which may have a "?" part of its own. Both places
        // hold a code here and "Q" must win over "F".
        QTest::newRow("query wins over fragment") << "https://app.example/?ref=Q#/join?ref=F"
                                                  << std::optional<QString>("Q");
        // The code is percent-decoded: "xy%209" gives "xy 9".
        QTest::newRow("fragment route") << "https://app.example/#/invite?ref=xy%209" << std::optional<QString>("xy 9");
        // An empty value counts as missing, so the search goes on to the fragment and doesn't stop
        // at an empty code.
        QTest::newRow("empty query falls to fragment") << "https://app.example/?ref=#/?ref=F"
                                                       << std::optional<QString>("F");
        QTest::newRow("empty everywhere") << "https://app.example/?ref=#/?ref=" << std::optional<QString>();
        QTest::newRow("no code") << "https://app.example/home?x=1" << std::optional<QString>();
        // The space in the host makes the address invalid, so the code "A" must not be picked out
        // of it.
        QTest::newRow("not an address") << "http://exa mple.com/?ref=A" << std::optional<QString>();
        QTest::newRow("empty") << "" << std::optional<QString>();
    }
    void codeComesFromTheQueryElseTheFragment()
    {
        QFETCH(QString, address);
        QFETCH(std::optional<QString>, code);
        QCOMPARE(referralCodeFromAddress(address), code);
    }
};

QTEST_GUILESS_MAIN(TestReferralCode)
#include "tst_referral_code.moc"
