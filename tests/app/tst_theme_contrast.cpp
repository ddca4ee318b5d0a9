// Every text and icon of the chat screen (the welcome view, the conversation,
// the sidebar's and the drawer's conversation rows), the account sheet and
// its theme dialog, and the login page with its error box reads against what
// is behind it, in both themes, before and after a live switch. After a
// switch to dark the title-bar actions once drew #18191B on #0E0F10, the top
// bar's icons stayed black on black and the selected row's title drew
// #112FBB on #30323E, because colours and glyphs were taken once when the
// widgets were built.
//
// The check looks at pixels, as a person would: each widget that shows text
// or an icon is rendered at 200 % scale, the colour that covers most of it is
// its background, and the pixel farthest from that background must reach
// 4.5:1 (3:1 for icons and large text).
#include "app/app_services.h"
#include "app/root_app.h"
#include "app/startup.h"
#include "backend_fixture.h"
#include "core/app_flavor.h"
#include "ui/chat/chat_screen.h"
#include "ui/chat/conversation_drawer.h"
#include "ui/chat/conversation_list.h"
#include "ui/chat/conversation_tile.h"
#include "ui/chat/home_screen.h"
#include "ui/info/account_sheet.h"
#include "ui/info/theme_mode_dialog.h"
#include "ui/profile/login_screen.h"
#include "ui/widgets/elided_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {

double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// What a widget shows: text (and of which size) or only an icon.
enum class Shows { nothing, text, largeText, icon };

Shows whatItShows(const QWidget *widget)
{
    const auto textKind = [widget](const QString &text) {
        if (text.isEmpty())
            return Shows::nothing;
        const QFontInfo font(widget->font());
        const bool large = font.pixelSize() >= 24 || (font.pixelSize() >= 19 && font.weight() >= QFont::DemiBold);
        return large ? Shows::largeText : Shows::text;
    };
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (!label->text().isEmpty())
            return textKind(label->text());
        return label->pixmap().isNull() ? Shows::nothing : Shows::icon;
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (!button->text().isEmpty())
            return textKind(button->text());
        return button->icon().isNull() && !qobject_cast<const QCheckBox *>(widget) ? Shows::nothing : Shows::icon;
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return textKind(edit->text().isEmpty() ? edit->placeholderText() : edit->text());
    if (const auto *elided = qobject_cast<const ElidedLabel *>(widget))
        return textKind(elided->text());
    if (qobject_cast<const QTabBar *>(widget))
        return Shows::text;
    // The viewport of a text field shows its text or its placeholder.
    if (const auto *field = qobject_cast<const QPlainTextEdit *>(widget->parentWidget());
        field && field->viewport() == widget)
        return textKind(field->toPlainText().isEmpty() ? field->placeholderText() : field->toPlainText());
    return Shows::nothing;
}

// The part of the widget that its ancestors let show, in window coordinates.
QRect shownRect(const QWidget *widget, const QWidget *window)
{
    QRect shown(widget->mapTo(window, QPoint()), widget->size());
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        shown &= QRect(up == window ? QPoint() : up->mapTo(window, QPoint()), up->size());
        if (up == window)
            break;
    }
    return shown;
}

QString describe(const QWidget *widget)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text().isEmpty() ? button->toolTip() : button->text();
    else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        text = edit->placeholderText();
    else if (const auto *elided = qobject_cast<const ElidedLabel *>(widget))
        text = elided->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text.left(30));
}

// The widgets of the window, or of one part of it, whose text or icon reads
// worse than required.
QStringList poorContrast(QWidget *window, QWidget *part = nullptr)
{
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    QStringList poor;
    for (QWidget *widget : (part ? part : window)->findChildren<QWidget *>()) {
        const Shows shows = whatItShows(widget);
        if (shows == Shows::nothing || widget->window() != window || !widget->isVisibleTo(window) ||
            !widget->isEnabled())
            continue;
        const QRect logical = shownRect(widget, window);
        const QRect area = QRect(logical.topLeft() * ratio, logical.size() * ratio) & image.rect();
        if (area.width() < 2 || area.height() < 2)
            continue;
        QHash<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[image.pixel(x, y)];
        QRgb background = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                background = it.key();
            }
        QRgb strongest = background;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (contrast(it.key(), background) > contrast(strongest, background))
                strongest = it.key();
        const double needed = shows == Shows::text ? 4.5 : 3.0;
        const double reached = contrast(strongest, background);
        if (reached < needed)
            poor << QStringLiteral("%1: %2:1, %3 on %4")
                        .arg(describe(widget))
                        .arg(reached, 0, 'f', 2)
                        .arg(QColor(strongest).name(), QColor(background).name());
    }
    return poor;
}

template<typename T>
T *openWindowOf()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<T *>(top); window && window->isVisible())
            return window;
    return nullptr;
}

}  // namespace

class TestThemeContrast : public QObject
{
    Q_OBJECT

    struct Process
    {
        explicit Process(const QString &server, const QString &dir, bool dark)
            : services(server, std::make_unique<PreferenceStore>(dir + QStringLiteral("/prefs.ini")),
                       std::make_unique<MemorySecretStore>(), dir)
        {
            services.backend.prefsSetString(QStringLiteral("app_theme_mode"),
                                            dark ? QStringLiteral("dark") : QStringLiteral("light"));
            root = runStartup(services, AppLocale(QStringLiteral("zh")), {});
            // The narrow layout at 500 px: conversations in a drawer, the
            // menu and new-chat buttons in the top bar.
            root->window().resize(500, 900);
            QSignalSpy done(&root->home(), &HomeScreen::firstFrameActionsDone);
            (void)done.wait(5000);
        }
        QToolButton *accountButton() { return root->home().findChild<QToolButton *>(QStringLiteral("AccountButton")); }
        AppServices services;
        std::unique_ptr<RootApp> root;
    };

    // What to check: a window, or one part of it.
    struct Shown
    {
        QString what;
        QWidget *window;
        QWidget *part = nullptr;
    };

    static void setDark(Process &app, bool dark)
    {
        app.services.themeMode.setThemeMode(dark ? ThemeMode::dark : ThemeMode::light);
        // Widgets that follow the theme take it on the next turn of the loop.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // What reads poorly in each of them in the theme in force, then after a
    // live switch to the other one; the theme is switched back after.
    static QStringList poorBeforeAndAfterASwitch(Process &app, bool dark, const QList<Shown> &shown)
    {
        QStringList poor;
        for (const bool switched : {false, true}) {
            if (switched)
                setDark(app, !dark);
            for (const Shown &one : shown) {
                const QString when = switched ? QStringLiteral("after the switch") : QStringLiteral("as it was");
                if (!QTest::qWaitForWindowExposed(one.window) || (one.part && !one.part->isVisible())) {
                    poor << QStringLiteral("%1 (%2): not shown").arg(one.what, when);
                    continue;
                }
                // A part that kept the old palette reads, but in the old theme.
                const QWidget *shown = one.part ? one.part : one.window;
                if (shown->palette().color(QPalette::WindowText) !=
                    QGuiApplication::palette().color(QPalette::WindowText))
                    poor << QStringLiteral("%1 (%2): not in the theme in force").arg(one.what, when);
                for (const QString &line : poorContrast(one.window, one.part))
                    poor << QStringLiteral("%1 (%2): %3").arg(one.what, when, line);
            }
        }
        setDark(app, dark);
        return poor;
    }

    static int shownTiles(const QWidget *list)
    {
        int shown = 0;
        for (const ConversationTile *tile : list->findChildren<ConversationTile *>())
            shown += tile->isVisible() ? 1 : 0;
        return shown;
    }

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void everyTextAndIconReads_data()
    {
        QTest::addColumn<bool>("startDark");
        QTest::newRow("light, then dark") << false;
        QTest::newRow("dark, then light") << true;
    }

    // The main road: the welcome view signed out and signed in, the login
    // page with the agreement ticked and a failed code in its error box, two
    // conversations (one with a title too long for the window), the account
    // sheet and the theme dialog, the conversations in the narrow layout's
    // drawer and in the wide layout's sidebar.
    void everyTextAndIconReads()
    {
        QFETCH(bool, startDark);
        BackendFixture::StartedServer server;
        addCannedRoutes(server);
        QTemporaryDir dir;
        Process app(server.baseUrl(), dir.path(), startDark);
        QWidget *window = &app.root->window();
        ChatScreen *screen = app.root->home().findChild<ChatScreen *>();
        const auto verifyReads = [&](const QList<Shown> &shown) {
            const QStringList poor = poorBeforeAndAfterASwitch(app, startDark, shown);
            return poor.isEmpty() ? QString() : poor.join(QLatin1Char('\n'));
        };
        QString poor;

        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(screen->content(), ChatScreen::Content::welcome);
        poor = verifyReads({{QStringLiteral("the welcome view, signed out"), window}});
        QVERIFY2(poor.isEmpty(), qPrintable(poor));

        app.accountButton()->click();
        auto *login = openWindowOf<LoginScreen>();
        QVERIFY(login);
        login->findChild<QCheckBox *>(QStringLiteral("agreement"))->click();
        bool signedIn = false;
        app.root->auth().smsLogin(QString::fromStdString(cannedSmsCode()), std::nullopt, QStringLiteral("13800000000"),
                                  std::nullopt, [&signedIn](bool ok) { signedIn = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(signedIn, 10'000);
        QCOMPARE(screen->content(), ChatScreen::Content::welcome);
        poor = verifyReads({{QStringLiteral("the welcome view"), window}});
        QVERIFY2(poor.isEmpty(), qPrintable(poor));

        // A wrong code: the error box shows (the session stays signed in).
        bool answered = false;
        app.root->auth().smsLogin(QStringLiteral("000000"), std::nullopt, QStringLiteral("13800000000"), std::nullopt,
                                  [&answered](bool) { answered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 10'000);
        auto *errorBox = login->findChild<QLabel *>(QStringLiteral("errorBox"));
        QVERIFY(errorBox->isVisible() && !errorBox->text().isEmpty());

        for (const QString &title : {QStringLiteral("夏至出行"),
                                     QStringLiteral("一个很长很长的会话标题，窄窗口里放不下，要以省略号结尾")}) {
            bool opened = false;
            app.root->chat().startNewChat(title, [&opened] { opened = true; });
            QTRY_VERIFY_WITH_TIMEOUT(opened, 10'000);
        }
        app.root->chat().refreshSessions();
        QTRY_COMPARE(app.root->chat().sessions().size(), 2);
        QVERIFY(screen->titleBar()->isVisible());
        app.accountButton()->click();
        QPointer<BottomSheet> sheet;
        QTRY_VERIFY((sheet = window->findChild<BottomSheet *>()) != nullptr);
        QVERIFY(sheet->findChild<AccountSheet *>());
        poor = verifyReads({{QStringLiteral("the account sheet"), window, sheet->panel()}});
        QVERIFY2(poor.isEmpty(), qPrintable(poor));
        sheet->close();
        QTRY_VERIFY(!sheet);
        // As the sheet's theme entry opens it, over the home screen.
        auto *themeDialog = new ThemeModeDialog(app.services.themeMode.storedThemeMode(), &app.root->home());
        themeDialog->setAttribute(Qt::WA_DeleteOnClose);
        themeDialog->show();
        poor = verifyReads({{QStringLiteral("the conversation"), window},
                            {QStringLiteral("the login page"), login},
                            {QStringLiteral("the theme dialog"), themeDialog}});
        QVERIFY2(poor.isEmpty(), qPrintable(poor));
        themeDialog->close();

        QTest::mouseClick(app.root->home().findChild<QToolButton *>(QStringLiteral("MenuButton")), Qt::LeftButton);
        QVERIFY(screen->drawer() && screen->drawer()->isVisible());
        QWidget *drawerRows = screen->drawer()->panel();
        QTRY_COMPARE(shownTiles(drawerRows), 2);
        poor = verifyReads({{QStringLiteral("the drawer's conversation rows"), window, drawerRows}});
        QVERIFY2(poor.isEmpty(), qPrintable(poor));

        // The wide layout: the conversations in the sidebar.
        window->resize(1100, 800);
        QTRY_VERIFY(screen->sidebar()->isVisible());
        QTRY_COMPARE(shownTiles(screen->sidebar()), 2);
        poor = verifyReads({{QStringLiteral("the sidebar's conversation rows"), window, screen->sidebar()}});
        QVERIFY2(poor.isEmpty(), qPrintable(poor));
    }
};

int main(int argc, char *argv[])
{
    // 200 % scale, as on a high-density screen.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestThemeContrast test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_theme_contrast.moc"
