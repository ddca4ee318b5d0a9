/*
 * Checks the way from a locale to a text set: which set a language, script and region select, how
 * unsupported locales are refused, how old language codes are normalised, and how an object finds
 * the set of its enclosing scope. The market variant is a second, separate input: it is set once
 * for the whole run and decides applicationLocale() and pickByLocale(), independently of the
 * locale a scope was given.
 */
#include "app/texts/app_localizations_delegate.h"
#include "app/texts/localization_scope.h"
#include "app/texts/pick_by_locale.h"
#include "core/app_flavor.h"

#include <QTest>
#include <stdexcept>

class TestLocaleResolution : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests. The variant is global state, and the expectations on
    // applicationLocale() and pickByLocale() below hold for this value.
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void localeChoosesItsTextSet_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("textSet");
        QTest::newRow("zh") << "zh" << "" << "" << "zh";
        QTest::newRow("zh-Hant") << "zh" << "Hant" << "" << "zh_Hant";
        QTest::newRow("zh-Hant-TW") << "zh" << "Hant" << "TW" << "zh_Hant";
        // Only the script selects the Traditional set; the region TW alone does not.
        QTest::newRow("zh-TW without script is Simplified") << "zh" << "" << "TW" << "zh";
        QTest::newRow("zh-Hans") << "zh" << "Hans" << "" << "zh";
        QTest::newRow("ja-JP") << "ja" << "" << "JP" << "ja";
        QTest::newRow("ko") << "ko" << "" << "" << "ko";
        QTest::newRow("en-GB") << "en" << "" << "GB" << "en";
    }
    void localeChoosesItsTextSet()
    {
        QFETCH(QString, language);
        QFETCH(QString, script);
        QFETCH(QString, region);
        QFETCH(QString, textSet);
        const AppLocale locale(language, script, region);
        // The support check, the resolver and the delegate's load must agree on every row, or a
        // locale reported as supported could still fail to load.
        QVERIFY(AppLocalizations::delegate.isSupported(locale));
        QCOMPARE(resolveAppLocalizations(locale)->localeName(), textSet);
        QCOMPARE(AppLocalizations::delegate.load(locale)->localeName(), textSet);
    }

    void unsupportedLocaleIsRefusedWithItsName()
    {
        // "iw" is also one of the old codes normalised below, to "he"; neither form has a text
        // set.
        const AppLocale hebrew(QStringLiteral("iw"), {}, QStringLiteral("IL"));
        QVERIFY(!AppLocalizations::delegate.isSupported(hebrew));
        QVERIFY(!AppLocalizations::delegate.isSupported(AppLocale(QStringLiteral("fr"))));
        try {
            resolveAppLocalizations(hebrew);
            // Reached only when nothing was thrown; without it a silent success would pass the
            // test.
            QFAIL("an unsupported locale was resolved");
        } catch (const std::invalid_argument &error) {
            const QString text = QString::fromStdString(error.what());
            // The expected name is "iw_IL", the code as given and not the normalised "he". Only
            // the beginning is compared, as more text may follow.
            QVERIFY2(text.startsWith(QStringLiteral(
                         "AppLocalizations.delegate failed to load unsupported locale \"iw_IL\". ")),
                     qPrintable(text));
        }
    }

    void deprecatedLanguageSubtagsReadAsTheirPreferredValue_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("in") << "in" << "id";
        QTest::newRow("iw") << "iw" << "he";
        QTest::newRow("ji") << "ji" << "yi";
        QTest::newRow("jw") << "jw" << "jv";
        QTest::newRow("mo") << "mo" << "ro";
        // The first and last entries guard the edges of the lookup, where an off-by-one error
        // would show.
        QTest::newRow("aam, first of the table") << "aam" << "aas";
        QTest::newRow("yuu, last of the table") << "yuu" << "yug";
        QTest::newRow("current code unchanged") << "zh" << "zh";
        QTest::newRow("unknown code unchanged") << "qaa" << "qaa";
    }
    void deprecatedLanguageSubtagsReadAsTheirPreferredValue()
    {
        QFETCH(QString, code);
        QFETCH(QString, normalised);
        QCOMPARE(AppLocale(code).languageCode(), normalised);
        // Normalising affects languageCode() only: for "iw" that gives "he", while toString()
        // still gives "iw".
        QCOMPARE(AppLocale(code).toString(), code);
    }

    void supportedLocalesAreDeclaredInOrder()
    {
        const QList<AppLocale> expected{AppLocale("en"), AppLocale("ja"), AppLocale("ko"), AppLocale("zh"),
                                        AppLocale("zh", "Hant")};
        // The order counts in this comparison: Simplified comes before Traditional here, unlike in
        // the columns of the message table.
        QCOMPARE(AppLocalizations::supportedLocales(), expected);
        QVERIFY(!AppLocalizations::delegate.shouldReload(AppLocalizations::delegate));
    }

    void marketVariantFixesSimplifiedChinese()
    {
        QCOMPARE(applicationLocale(), AppLocale("zh"));
        QVERIFY(isSimplifiedChinese());
        QVERIFY(!isTraditionalChinese());
        // The first argument is the Simplified text, picked under the variant set in
        // initTestCase().
        QCOMPARE(pickByLocale("简体", "繁體", "English"), QStringLiteral("简体"));
    }

    void screensFindTheTextSetOfTheirEnclosingScope()
    {
        // Parents are declared before their children, so the children are destroyed first and
        // detach themselves; in the other order a parent would delete an object on the stack.
        QObject root;
        QObject screen(&root);
        QObject label(&screen);
        new LocalizationScope(AppLocalizations::delegate.load(AppLocale("zh", "Hant")), &root);
        QObject outside;

        const AppLocalizations *texts = AppLocalizations::of(&label);
        QVERIFY(texts);
        QCOMPARE(texts->followSystem(), QStringLiteral("跟隨系統"));
        // A scope covers the object it is attached to, not only the objects below it.
        QCOMPARE(AppLocalizations::of(&root), texts);
        // With no scope on the way up, the lookup gives null and does not fall back to a default
        // set.
        QCOMPARE(AppLocalizations::of(&outside), nullptr);

        // A nearer scope hides the outer one for its own subtree: label now reads Japanese, while
        // root keeps the set it had.
        new LocalizationScope(AppLocalizations::delegate.load(AppLocale("ja")), &screen);
        QCOMPARE(AppLocalizations::of(&label)->localeName(), QStringLiteral("ja"));
        QCOMPARE(AppLocalizations::of(&root), texts);
        // The pick follows the market variant, whatever locale a screen was given.
        QCOMPARE(pickByLocale("简体", "繁體", "English"), QStringLiteral("简体"));
    }
};

QTEST_GUILESS_MAIN(TestLocaleResolution)
#include "tst_locale_resolution.moc"
