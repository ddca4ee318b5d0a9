// The daily cards' and pages' texts and meaning colours: stars, cut texts,
// advice lines, the card subtitle, both prompts, planet names and the two
// key-hour colour rules.
#include "app/theme/app_theme.h"
#include "ui/daily/daily_colours.h"
#include "ui/daily/fortune_card_texts.h"
#include "ui/daily/sky_report_texts.h"

#include <QTest>

// Needed for the table columns of these types, and placed outside the unnamed namespace as the
// macro demands.
Q_DECLARE_METATYPE(std::optional<AuthUser>)
Q_DECLARE_METATYPE(DailyFortuneReport)

namespace {

// Blank texts are passed on as they are, because leaving them out is the job of adviceLine().
QList<FortuneAdviceItem> items(const QStringList &texts)
{
    QList<FortuneAdviceItem> list;
    for (const QString &text : texts)
        list.append({text});
    return list;
}

// nullopt means that the field is absent, an empty string that it is present without content. The
// prompt treats the two differently for the birth date, so a test has to choose with care.
AuthUser user(std::optional<QString> date, std::optional<QString> time, std::optional<QString> gender,
              std::optional<QString> place)
{
    AuthUser u;
    u.id = QStringLiteral("u1");
    u.username = QStringLiteral("tester");
    u.birthDate = std::move(date);
    u.birthTime = std::move(time);
    u.gender = std::move(gender);
    u.birthPlace = std::move(place);
    return u;
}

}  // namespace

class TestDailyTexts : public QObject
{
    Q_OBJECT
private slots:
    // Solid stars for the score, then hollow ones up to five: 3 gives three and two. Above five
    // there are no hollow ones left to add, and the row is capped at ten stars.
    void scoreStars_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("stars");
        QTest::newRow("5") << 5 << QStringLiteral("★★★★★");
        QTest::newRow("3") << 3 << QStringLiteral("★★★☆☆");
        QTest::newRow("0") << 0 << QStringLiteral("☆☆☆☆☆");
        QTest::newRow("7 shows seven") << 7 << QStringLiteral("★★★★★★★");
        // The two extreme scores guard the length of the text: without limits, one would ask for
        // two billion solid stars and the other for about as many hollow ones.
        QTest::newRow("huge is capped") << 2'000'000'000 << QStringLiteral("★★★★★★★★★★");
        QTest::newRow("negative is five hollow") << -2'000'000'000 << QStringLiteral("☆☆☆☆☆");
    }
    void scoreStars()
    {
        QFETCH(int, score);
        QFETCH(QString, stars);
        // The leading :: is needed in this class, since the test slot has the same name and hides
        // the function under test. The same goes for the other calls written this way.
        QCOMPARE(::scoreStars(score), stars);
    }

    // The limit counts UTF-16 units and includes the ellipsis. Four characters with n = 3 keep two
    // and add "…", while a text of exactly n units stays whole.
    void truncateWithEllipsis_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("cut");
        QTest::newRow("fits") << QStringLiteral("一二三") << 3 << QStringLiteral("一二三");
        QTest::newRow("too long") << QStringLiteral("一二三四") << 3 << QStringLiteral("一二…");
        // "一😀三": the emoji is two units; cutting to 2 units would split it.
        QTest::newRow("emoji at the cut") << QStringLiteral("一\U0001F600三四") << 3 << QStringLiteral("一…");
        // The emoji fills the two units left beside the ellipsis, so it stays and the result is
        // exactly 3 units long.
        QTest::newRow("emoji kept whole") << QStringLiteral("\U0001F600二三四") << 3 << QStringLiteral("\U0001F600…");
    }
    void truncateWithEllipsis()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, cut);
        QCOMPARE(::truncateWithEllipsis(text, n), cut);
    }

    // The room per entry depends on how many are shown: 22 units for a single one, 11 and 10 for a
    // pair. Each of these includes the ellipsis.
    void adviceLine_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("line");
        // Blank entries count as none, and then the heading goes too, so the result is empty and
        // not a bare "宜：".
        QTest::newRow("none") << QStringList{QStringLiteral("  "), QString()} << QString();
        // The entry has 23 characters, one too many, so 21 are kept and followed by the ellipsis.
        QTest::newRow("one cut to 22")
            << QStringList{QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三")}
            << QStringLiteral("宜：一二三四五六七八九十一二三四五六七八九十一…");
        // The first entry has 12 characters once trimmed and keeps 10, the other has 11 and keeps
        // 9. The empty one between them takes no place, and the last is dropped because two are
        // already shown.
        QTest::newRow("first two of three, trimmed, cut to 11 and 10")
            << QStringList{QStringLiteral(" 一二三四五六七八九十一二 "), QString(), QStringLiteral("甲乙丙丁戊己庚辛壬癸子"),
                           QStringLiteral("第三")}
            << QStringLiteral("宜：一二三四五六七八九十… · 甲乙丙丁戊己庚辛壬…");
    }
    void adviceLine()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, line);
        QCOMPARE(::adviceLine(QStringLiteral("宜"), items(entries)), line);
    }

    // The sources are tried in order: the do and don't lines, the general advice, the overview,
    // and at last a fixed text.
    void fortuneCardSubtitle_data()
    {
        QTest::addColumn<DailyFortuneReport>("report");
        QTest::addColumn<QString>("subtitle");
        DailyFortuneReport both;
        both.doList = items({QStringLiteral("推进计划")});
        both.dontList = items({QStringLiteral("与人争执")});
        QTest::newRow("dos and don'ts") << both << QStringLiteral("宜：推进计划\n忌：与人争执");
        // With one list empty its line is left out together with the line break.
        DailyFortuneReport dontOnly;
        dontOnly.dontList = items({QStringLiteral("与人争执")});
        QTest::newRow("one line") << dontOnly << QStringLiteral("忌：与人争执");
        // The spaces in front are trimmed and the text ends at "！". That first sentence has 28
        // characters, so 25 are kept and the ellipsis makes 26. The overview is set as well, to
        // show that the advice comes before it.
        DailyFortuneReport advice;
        advice.generalAdvice = QStringLiteral("  把握上午的好状态，先做最重要的一件事情然后再去休息一下吧！晚上早睡。");
        advice.overview = QStringLiteral("不用这一句。");
        QTest::newRow("first sentence of the advice, cut to 26")
            << advice << QStringLiteral("把握上午的好状态，先做最重要的一件事情然后再去休息…");
        // The text opens with a full stop, so its first sentence is empty. The whole text is shown
        // then, not an empty subtitle.
        DailyFortuneReport overview;
        overview.overview = QStringLiteral("。今日平稳");
        QTest::newRow("overview whose first part is empty") << overview << QStringLiteral("。今日平稳");
        QTest::newRow("nothing") << DailyFortuneReport() << QStringLiteral("七政四余 · 专属天象分析");
    }
    void fortuneCardSubtitle()
    {
        QFETCH(DailyFortuneReport, report);
        QFETCH(QString, subtitle);
        QCOMPARE(::fortuneCardSubtitle(report), subtitle);
    }

    // The palace is put in brackets after 命宫.
    void buildFortunePrompt_data()
    {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("卯宫") << std::optional<QString>(QStringLiteral("卯宫"))
                            << QStringLiteral("请根据我今日的七政四余天象运势（命宫卯宫）为我详细解读今天需要注意什么。");
        QTest::newRow("absent") << std::optional<QString>()
                                << QStringLiteral("请根据我今日的七政四余天象运势为我详细解读今天需要注意什么。");
        // The optional holds a value here, an empty one, so the brackets stay with nothing after
        // 命宫. Presence decides, not content; the row above shows the absent case, where the
        // brackets go.
        QTest::newRow("empty") << std::optional<QString>(QString())
                               << QStringLiteral("请根据我今日的七政四余天象运势（命宫）为我详细解读今天需要注意什么。");
    }
    void buildFortunePrompt()
    {
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, prompt);
        DailyFortuneReport report;
        report.mingongName = name;
        QCOMPARE(::buildFortunePrompt(report), prompt);
    }

    // The birth date decides between the two forms of the prompt. With one, the user's data and a
    // mention of the birth chart are added; without one, the prompt speaks of the day's sky alone.
    void buildSkyReportPrompt_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<AuthUser>>("user");
        QTest::addColumn<QString>("unknown");
        QTest::addColumn<QString>("prompt");
        // The ending is the same in both forms, so the rows spell out only the part that varies.
        const QString tail = QStringLiteral("，帮我分析一下今天的天象，并给出时辰与方位的参考建议。");
        const QString d = QStringLiteral("2026-12-31");
        const QString t = QStringLiteral("月入心宿");
        QTest::newRow("no user") << d << t << std::optional<AuthUser>() << QStringLiteral("未知")
                                 << QStringLiteral("今天是2026-12-31，七政四余天象：「月入心宿」。请结合今日天象") + tail;
        QTest::newRow("full user")
            << d << t
            << std::optional<AuthUser>(user(QStringLiteral("1990-05-01"), QStringLiteral("08:30"), QStringLiteral("男"),
                                            QStringLiteral("北京")))
            << QStringLiteral("未知")
            << QStringLiteral("今天是2026-12-31，七政四余天象：「月入心宿」。我的出生日期：1990-05-01，出生时间：08:30，"
                              "性别：男，出生地：北京。请结合今日天象和我的本命盘") +
                   tail;
        // Each {} is an absent field. Missing time and gender are filled with the word for
        // unknown, whereas a missing place is left out altogether.
        const std::optional<AuthUser> dateOnly = user(QStringLiteral("1990-05-01"), {}, {}, {});
        QTest::newRow("date only, Chinese")
            << d << t << dateOnly << QStringLiteral("未知")
            << QStringLiteral("今天是2026-12-31，七政四余天象：「月入心宿」。我的出生日期：1990-05-01，出生时间：未知，"
                              "性别：未知。请结合今日天象和我的本命盘") +
                   tail;
        // The caller's word is used as given, and the sentence around it stays Chinese.
        QTest::newRow("date only, English")
            << d << t << dateOnly << QStringLiteral("Unknown")
            << QStringLiteral("今天是2026-12-31，七政四余天象：「月入心宿」。我的出生日期：1990-05-01，出生时间：Unknown，"
                              "性别：Unknown。请结合今日天象和我的本命盘") +
                   tail;
        // Time and place are known here, but without a birth date neither is mentioned, so the
        // prompt equals the one for no user.
        QTest::newRow("place without a date")
            << d << t << std::optional<AuthUser>(user({}, QStringLiteral("08:30"), {}, QStringLiteral("北京")))
            << QStringLiteral("未知") << QStringLiteral("今天是2026-12-31，七政四余天象：「月入心宿」。请结合今日天象") + tail;
        // Presence counts for the date: an empty one still opens the personal part and leaves
        // "出生日期：" with nothing behind it. The place is judged by its content, so an empty one is
        // left out like an absent one.
        QTest::newRow("empty birth date counts")
            << d << t << std::optional<AuthUser>(user(QString(), QStringLiteral("08:30"), QStringLiteral("女"), QString()))
            << QStringLiteral("未知")
            << QStringLiteral("今天是2026-12-31，七政四余天象：「月入心宿」。我的出生日期：，出生时间：08:30，性别：女。"
                              "请结合今日天象和我的本命盘") +
                   tail;
        // Empty values are inserted as they are, with no replacement text and no change to the
        // sentence.
        QTest::newRow("empty date and title") << QString() << QString() << std::optional<AuthUser>()
                                              << QStringLiteral("未知")
                                              << QStringLiteral("今天是，七政四余天象：「」。请结合今日天象") + tail;
    }
    void buildSkyReportPrompt()
    {
        QFETCH(QString, date);
        QFETCH(QString, title);
        QFETCH(std::optional<AuthUser>, user);
        QFETCH(QString, unknown);
        QFETCH(QString, prompt);
        SkyReport report;
        report.date = date;
        report.title = title;
        QCOMPARE(::buildSkyReportPrompt(report, user, unknown), prompt);
    }

    // Keys match in any letter case, as Moon, moon and SUN show. A name that is not in the list
    // comes back unchanged, which also lets names that are already Chinese pass through.
    void planetDisplayName_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Moon") << QStringLiteral("Moon") << QStringLiteral("太阴");
        QTest::newRow("moon") << QStringLiteral("moon") << QStringLiteral("太阴");
        QTest::newRow("SUN") << QStringLiteral("SUN") << QStringLiteral("太阳");
        QTest::newRow("rahu") << QStringLiteral("rahu") << QStringLiteral("罗睺");
        QTest::newRow("ziqi") << QStringLiteral("ziqi") << QStringLiteral("紫气");
        QTest::newRow("Chinese name") << QStringLiteral("太阳") << QStringLiteral("太阳");
        QTest::newRow("unlisted") << QStringLiteral("North Node") << QStringLiteral("North Node");
    }
    void planetDisplayName()
    {
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QCOMPARE(::planetDisplayName(key), shown);
    }

    // This rule compares the whole text, letter case included, and falls back to the primary
    // colour. 转折点 shows it best: it contains 转折, which alone would be secondary, but is not equal
    // to it.
    void keyHourColour_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("role");
        for (const bool dark : {false, true}) {
            const char *theme = dark ? "dark " : "light ";
            // Puts the theme in front of the row's name, as both rounds of the loop add the same
            // types and the tags would otherwise repeat.
            const auto row = [&](const char *name) -> QTestData & { return QTest::newRow((QByteArray(theme) + name).constData()); };
            row("高峰") << dark << QStringLiteral("高峰") << QStringLiteral("primary");
            row("Peak") << dark << QStringLiteral("Peak") << QStringLiteral("primary");
            row("转折") << dark << QStringLiteral("转折") << QStringLiteral("secondary");
            row("Turning Point") << dark << QStringLiteral("Turning Point") << QStringLiteral("secondary");
            row("低谷") << dark << QStringLiteral("低谷") << QStringLiteral("warning");
            row("Trough") << dark << QStringLiteral("Trough") << QStringLiteral("warning");
            // In lower case this is no longer the listed word, so it gets the fallback and not the
            // warning colour.
            row("trough") << dark << QStringLiteral("trough") << QStringLiteral("primary");
            row("上午高峰") << dark << QStringLiteral("上午高峰") << QStringLiteral("primary");
            row("转折点") << dark << QStringLiteral("转折点") << QStringLiteral("primary");
            row("other") << dark << QStringLiteral("吉") << QStringLiteral("primary");
        }
    }
    void keyHourColour()
    {
        QFETCH(bool, dark);
        QFETCH(QString, type);
        QFETCH(QString, role);
        const AppTheme theme = themeFor(dark);
        // The rows name a role and the colour is looked up here, so the test follows a changed
        // palette without new expected values.
        const QColor expected = role == QLatin1String("primary")     ? theme.primary
                                : role == QLatin1String("secondary") ? theme.secondary
                                                                     : theme.warning;
        QCOMPARE(daily::keyHourColour(type, theme), expected);
    }

    // The fortune page tests by substring, the peak test first.
    void fortuneKeyHourColour_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("role");
        QTest::newRow("上午高峰") << QStringLiteral("上午高峰") << QStringLiteral("primary");
        QTest::newRow("Peak hour") << QStringLiteral("Peak hour") << QStringLiteral("primary");
        // Contains both words, and the peak test comes first, so it is primary; with the tests
        // swapped it would be red.
        QTest::newRow("高峰 and 低谷") << QStringLiteral("高峰后低谷") << QStringLiteral("primary");
        QTest::newRow("低谷期") << QStringLiteral("低谷期") << QStringLiteral("red");
        QTest::newRow("Trough") << QStringLiteral("Trough") << QStringLiteral("red");
        // The substring test heeds letter case: "peak" does not contain "Peak" and drops to the
        // fallback. That fallback is secondary here, unlike the primary of keyHourColour().
        QTest::newRow("peak in lower case") << QStringLiteral("peak") << QStringLiteral("secondary");
        QTest::newRow("转折") << QStringLiteral("转折") << QStringLiteral("secondary");
        QTest::newRow("empty") << QString() << QStringLiteral("secondary");
    }
    void fortuneKeyHourColour()
    {
        QFETCH(QString, type);
        QFETCH(QString, role);
        const AppTheme theme = themeFor(false);
        // The red is a fixed constant of the daily colours and not part of the theme, unlike the
        // warning colour used by the other rule.
        const QColor expected = role == QLatin1String("primary")     ? theme.primary
                                : role == QLatin1String("secondary") ? theme.secondary
                                                                     : QColor(daily::kRed);
        QCOMPARE(daily::fortuneKeyHourColour(type, theme), expected);
    }

    // Card and page agree from 5 down to 2 and part below that: for 1 and 0 the card turns red
    // while the page stays orange. Merging the two functions would lose this.
    void scoreColours_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("page");
        QTest::newRow("5") << 5 << QStringLiteral("green") << QStringLiteral("green");
        QTest::newRow("4") << 4 << QStringLiteral("green") << QStringLiteral("green");
        QTest::newRow("3") << 3 << QStringLiteral("accent") << QStringLiteral("accent");
        QTest::newRow("2") << 2 << QStringLiteral("orange") << QStringLiteral("orange");
        QTest::newRow("1") << 1 << QStringLiteral("red") << QStringLiteral("orange");
        QTest::newRow("0") << 0 << QStringLiteral("red") << QStringLiteral("orange");
    }
    void scoreColours()
    {
        QFETCH(int, score);
        QFETCH(QString, card);
        QFETCH(QString, page);
        const AppTheme theme = themeFor(true);
        // Three names stand for fixed colours; "accent" is what remains and means the theme's
        // primary.
        const auto colour = [&](const QString &name) {
            if (name == QLatin1String("green"))
                return QColor(daily::kGreen);
            if (name == QLatin1String("orange"))
                return QColor(daily::kOrange);
            if (name == QLatin1String("red"))
                return QColor(daily::kRed);
            return theme.primary;
        };
        QCOMPARE(daily::cardScoreColour(score, theme), colour(card));
        QCOMPARE(daily::pageScoreColour(score, theme), colour(page));
    }

    // Retrograde (逆) outweighs the good signs 庙 and 旺, wherever it stands in the text: 庙中逆行 is red
    // though 庙 comes first.
    void starStatusColour_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("庙") << QStringLiteral("入庙") << QColor(daily::kGreen);
        QTest::newRow("旺") << QStringLiteral("旺") << QColor(daily::kGreen);
        QTest::newRow("逆 and 旺") << QStringLiteral("逆行而旺") << QColor(daily::kRed);
        QTest::newRow("逆 and 庙") << QStringLiteral("庙中逆行") << QColor(daily::kRed);
        // An invalid QColor means that the status has no colour of its own, so a caller has to
        // check isValid() before painting with it.
        QTest::newRow("plain") << QStringLiteral("顺行") << QColor();
    }
    void starStatusColour()
    {
        QFETCH(QString, status);
        QFETCH(QColor, colour);
        QCOMPARE(daily::starStatusColour(status), colour);
    }
};

// Texts and colour values need no application object or event loop, so this test runs without one,
// unlike tests that show widgets or wait for network answers.
QTEST_APPLESS_MAIN(TestDailyTexts)
#include "tst_daily_texts.moc"
