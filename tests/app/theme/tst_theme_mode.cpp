/*
 * Checks the theme choice from stored text to colours: how a stored word maps to a mode, how a
 * choice is saved, reloaded and removed, what happens when saving is impossible, and how the two
 * themes derive from the seed colour. A second ThemeModeSettings on the same backend plays the
 * part of a restarted application.
 */
#include "app/theme/app_theme.h"
#include "app/theme/theme_mode.h"
#include "backend_fixture.h"
#include "platform/system_theme_probe.h"

#include <QSignalSpy>
#include <QTest>

class TestThemeMode : public QObject
{
    Q_OBJECT
private slots:
    void storedTextChoosesTheMode_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<ThemeMode>("expected");
        QTest::newRow("absent") << std::optional<QString>() << ThemeMode::none;
        QTest::newRow("light") << std::optional<QString>("light") << ThemeMode::light;
        QTest::newRow("dark") << std::optional<QString>("dark") << ThemeMode::dark;
        // The match is exact: other case or an empty text counts as no choice.
        QTest::newRow("other case") << std::optional<QString>("Dark") << ThemeMode::none;
        QTest::newRow("empty") << std::optional<QString>("") << ThemeMode::none;
    }
    void storedTextChoosesTheMode()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(ThemeMode, expected);
        QCOMPARE(themeModeFromStored(stored), expected);
    }

    void choiceSurvivesARestartAndSystemRemovesTheKey()
    {
        // Declared before the settings that use its backend, so it outlives them.
        BackendFixture f;
        SystemThemeProbe probe;
        {
            // Lives only in this block, so the next object can know the choice only from the
            // store.
            ThemeModeSettings settings(f.backend, probe);
            QSignalSpy changed(&settings, &ThemeModeSettings::changed);
            settings.setThemeMode(ThemeMode::dark);
            QCOMPARE(changed.count(), 1);
            QVERIFY(settings.isDark());
        }
        ThemeModeSettings restarted(f.backend, probe);
        restarted.loadStoredThemeMode();
        QCOMPARE(restarted.storedThemeMode(), ThemeMode::dark);

        restarted.setThemeMode(ThemeMode::none);
        // Choosing none removes the key and does not store a word for it.
        QVERIFY(!f.backend.prefsGetString("app_theme_mode"));
        // Without a choice the system's theme decides, so the probe gives the expected value.
        QCOMPARE(restarted.isDark(), probe.isDark());
        ThemeModeSettings again(f.backend, probe);
        again.loadStoredThemeMode();
        QCOMPARE(again.storedThemeMode(), ThemeMode::none);
    }

    void unwritableStoreStillChangesTheTheme()
    {
        BackendFixture f;
        // Takes away write permission on the directory, so that saving the choice should fail.
        QFile::setPermissions(f.dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        SystemThemeProbe probe;
        ThemeModeSettings settings(f.backend, probe);
        settings.setThemeMode(ThemeMode::light);
        QVERIFY(!settings.isDark());
        // Both modes are tried, because one alone could match the system's theme by chance.
        settings.setThemeMode(ThemeMode::dark);
        QVERIFY(settings.isDark());
        // Gives write permission back, which removing files from the directory needs.
        QFile::setPermissions(f.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void themesComeFromTheSeed()
    {
        const AppTheme light = lightTheme();
        const AppTheme dark = darkTheme();
        const int seedHue = QColor::fromRgba(kSeedColor).hslHue();
        QCOMPARE(light.primary.hslHue(), seedHue);
        QCOMPARE(dark.primary.hslHue(), seedHue);
        // Light puts dark content on a lighter surface, and dark the reverse.
        QVERIFY(light.surface.lightness() > light.onSurface.lightness());
        QVERIFY(dark.surface.lightness() < dark.onSurface.lightness());
        // The order matters: Qt tries the families from first to last.
        QCOMPARE(light.font.families().first(), QStringLiteral("Microsoft YaHei"));
        QCOMPARE(light.font.families().at(1), QStringLiteral("HarmonyOS_Sans_SC"));
    }
};

QTEST_MAIN(TestThemeMode)
#include "tst_theme_mode.moc"
