/*
 * Checks how chat sessions are sorted under date headings and labelled, without a window or an
 * event loop. A session's time and the current day give a key such as "week" or "y2025m3", the key
 * and a language give the heading, and the grouping joins both into one flat list of headings and
 * sessions. The current time is passed in as a fixed value, so the results do not depend on the
 * day the tests run.
 */
#include "app/texts/app_localizations_delegate.h"
#include "ui/chat/conversation_grouping.h"

#include <QTest>
#include <QTimeZone>

namespace {

// Splits the code at the underscore: "zh_Hant" gives "zh" and "Hant". For "en" there is no second
// part, and value(1) then returns an empty string where an index would be out of range.
std::shared_ptr<const AppLocalizations> textsFor(const QString &code)
{
    const QStringList parts = code.split(u'_');
    return AppLocalizations::delegate.load(AppLocale(parts.value(0), parts.value(1)));
}

// The title doubles as the id, so different titles make different sessions. Either time may be
// missing, to stand for a session stored without it.
ChatSession session(const QString &title, std::optional<QDateTime> updated, std::optional<QDateTime> created = {})
{
    ChatSession s;
    s.id = title;
    s.title = title;
    s.updatedAt = updated;
    s.createdAt = created;
    return s;
}

// Wednesday 12 March 2025, 00:01.
const QDateTime kNow(QDate(2025, 3, 12), QTime(0, 1));

}  // namespace

// The fixed time is one minute past midnight, so calendar days and elapsed hours disagree: 23:59
// on 11 March is two minutes earlier and yet yesterday.
class TestConversationGrouping : public QObject
{
    Q_OBJECT

private slots:
    void groupKeysCountCalendarDays_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("key");
        QTest::newRow("later today") << QDateTime(QDate(2025, 3, 12), QTime(23, 0)) << "today";
        // Days ahead of the current one, as a wrong clock could produce, count as today and get no
        // group of their own.
        QTest::newRow("future day") << QDateTime(QDate(2025, 4, 2), QTime(9, 0)) << "today";
        QTest::newRow("23:59 yesterday") << QDateTime(QDate(2025, 3, 11), QTime(23, 59)) << "yesterday";
        // The week holds the days from two to six days back, here 10 March and 6 March. 4 March is
        // eight days back and falls to its month, although that is the current one.
        QTest::newRow("two days") << QDateTime(QDate(2025, 3, 10), QTime(0, 0)) << "week";
        QTest::newRow("six days") << QDateTime(QDate(2025, 3, 6), QTime(23, 59)) << "week";
        QTest::newRow("eight days, same month") << QDateTime(QDate(2025, 3, 4), QTime(12, 0)) << "y2025m3";
        QTest::newRow("year before") << QDateTime(QDate(2024, 3, 20), QTime(12, 0)) << "y2024m3";
    }

    void groupKeysCountCalendarDays()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, key);
        QCOMPARE(dateGroupKey(time, kNow.date()), key);
    }

    void aDaylightSavingChangeDoesNotMergeTwoDays()
    {
        // In Berlin 30 March 2025 lasts 23 hours: the starts of 30 and 31
        // March lie less than 24 hours apart, yet they are two days.
        const QTimeZone berlin("Europe/Berlin");
        // Dividing the elapsed time between the two day starts by 24 hours would give 23 / 24,
        // rounded down to 0, and so "today". Counting dates gives 1.
        const QDateTime now(QDate(2025, 3, 31), QTime(10, 0), berlin);
        const QDateTime sunday(QDate(2025, 3, 30), QTime(12, 0), berlin);
        QCOMPARE(dateGroupKey(sunday, now.date()), QStringLiteral("yesterday"));
        // A missing time gets the key of year 0, month 1, which is older than any real month.
        QCOMPARE(dateGroupKey(std::nullopt, now.date()), QStringLiteral("y0000m1"));
    }

    void headingsInFiveLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("labels");
        const QStringList keys{"today", "yesterday", "week", "y2025m3", "y2024m3", "y0000m1"};
        // The labels are made for the year 2025: a month of that year shows without its year, "3",
        // and one of another year with it, "3 2024". The key for a missing time is treated like
        // any other month and gives "1 0".
        QTest::newRow("en") << "en" << QStringList{"Today", "Yesterday", "Last 7 Days", "3", "3 2024", "1 0"};
        QTest::newRow("ja") << "ja" << QStringList{"今日", "昨日", "過去7日間", "3月", "2024年3月", "0年1月"};
        QTest::newRow("ko") << "ko" << QStringList{"오늘", "어제", "최근 7일", "3월", "2024년 3월", "0년 1월"};
        QTest::newRow("zh_Hant") << "zh_Hant" << QStringList{"今天", "昨天", "近7天", "3月", "2024年3月", "0年1月"};
        QTest::newRow("zh") << "zh" << QStringList{"今天", "昨天", "近7天", "3月", "2024年3月", "0年1月"};
    }

    void headingsInFiveLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, labels);
        const auto texts = textsFor(language);
        const QStringList keys{"today", "yesterday", "week", "y2025m3", "y2024m3", "y0000m1"};
        QStringList got;
        for (const QString &key : keys)
            got << dateGroupLabel(key, *texts, 2025);
        QCOMPARE(got, labels);
    }

    void rowTimesAreChineseWhateverTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("label");
        QTest::newRow("today") << "en" << QDateTime(QDate(2025, 3, 12), QTime(0, 0)) << "00:00";
        // A future day shows its clock time, in line with its place in the "today" group.
        QTest::newRow("future") << "en" << QDateTime(QDate(2025, 3, 20), QTime(14, 5)) << "14:05";
        QTest::newRow("yesterday en") << "en" << QDateTime(QDate(2025, 3, 11), QTime(23, 59)) << "Yesterday";
        QTest::newRow("yesterday ja") << "ja" << QDateTime(QDate(2025, 3, 11), QTime(8, 0)) << "昨日";
        // "Yesterday" follows the language, but weekday names stay Chinese: 7 March 2025 is a
        // Friday and shows as "星期五" in English too.
        QTest::newRow("weekday en") << "en" << QDateTime(QDate(2025, 3, 7), QTime(8, 0)) << "星期五";
        QTest::newRow("weekday ko") << "ko" << QDateTime(QDate(2025, 3, 10), QTime(8, 0)) << "星期一";
        QTest::newRow("date") << "zh" << QDateTime(QDate(2025, 3, 4), QTime(8, 0)) << "2025/03/04";
    }

    void rowTimesAreChineseWhateverTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QDateTime, time);
        QFETCH(QString, label);
        QCOMPARE(tileTimeLabel(session("t", time), kNow, *textsFor(language)), label);
        // Without a time the label is empty, in any of the languages tested.
        QCOMPARE(tileTimeLabel(session("none", std::nullopt), kNow, *textsFor(language)), QString());
    }

    void theSessionTimeIsTheUpdateTimeElseTheCreationTime()
    {
        const QDateTime created(QDate(2025, 1, 2), QTime(3, 4));
        const QDateTime updated(QDate(2025, 3, 12), QTime(0, 0));
        QCOMPARE(sessionTime(session("a", updated, created)), std::optional<QDateTime>(updated));
        QCOMPARE(sessionTime(session("b", std::nullopt, created)), std::optional<QDateTime>(created));
    }

    void searchIgnoresCaseAndKeepsTheQueryUntrimmed()
    {
        const QList<ChatSession> all{session("xabcx", kNow), session("two words", kNow), session("other", kNow)};
        QCOMPARE(filterSessions(all, "ABC").size(), 1);
        QCOMPARE(filterSessions(all, "ABC").first().title, QStringLiteral("xabcx"));
        // A single space finds "two words" alone. Were the query trimmed, it would be empty and
        // match all three, as the next line shows.
        QCOMPARE(filterSessions(all, " ").size(), 1);
        QCOMPARE(filterSessions(all, "").size(), 3);
        QVERIFY(filterSessions(all, "zzz").isEmpty());
    }

    void groupsAreNewestFirstWithOneHeadingEach()
    {
        const auto texts = textsFor("en");
        // Pinned, but a year old: it has to land under March 2024 and not at the top, so pinning
        // does not affect this grouping.
        ChatSession pinned = session("pinned old", QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
        pinned.isPinned = true;
        const QList<ChatSession> all{
            pinned,
            session("no time", std::nullopt),
            session("monday", QDateTime(QDate(2025, 3, 10), QTime(9, 0))),
            session("now", QDateTime(QDate(2025, 3, 12), QTime(0, 0))),
            session("sunday", QDateTime(QDate(2025, 3, 9), QTime(9, 0))),
        };
        // An entry holds either a session or a heading. Headings get a "# " in front, so one list
        // can show both the order and the kind of the entries.
        QStringList shape;
        for (const ConversationEntry &entry : groupSessions(all, kNow, *texts))
            shape << (entry.session ? entry.session->title : "# " + entry.heading);
        // Monday and Sunday are two and three days back and share one heading. The session without
        // a time comes after the one from 2024, as its key is the oldest.
        QCOMPARE(shape, (QStringList{"# Today", "now", "# Last 7 Days", "monday", "sunday", "# 3 2024",
                                     "pinned old", "# 1 0", "no time"}));
    }
};

// Needs no more than a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestConversationGrouping)
#include "tst_conversation_grouping.moc"
