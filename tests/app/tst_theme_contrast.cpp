// Every text and icon of the chat screen, the settings drawer and the login
// page reads against what is behind it, in both themes, before and after a
// live switch. After a switch to dark the title-bar actions once drew
// #18191B on #0E0F10 and the top bar's icons stayed black on black, because
// colours and glyphs were taken once when the widgets were built.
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
#include "ui/chat/home_screen.h"
#include "ui/info/settings_drawer.h"
#include "ui/profile/login_screen.h"
#include "ui/widgets/elided_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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

// The widgets of the window whose text or icon reads worse than required.
QStringList poorContrast(QWidget *window)
{
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    QStringList poor;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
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

    // The three windows with what each shows on the main road: the login
    // page with the agreement ticked, a titled conversation, the settings
    // drawer of a signed-in user.
    static QList<QWidget *> openEverything(Process &app)
    {
        app.accountButton()->click();
        auto *login = openWindowOf<LoginScreen>();
        if (!login)
            return {};
        login->findChild<QCheckBox *>(QStringLiteral("agreement"))->click();

        bool signedIn = false;
        app.root->auth().smsLogin(QString::fromStdString(cannedSmsCode()), std::nullopt, QStringLiteral("13800000000"),
                                  std::nullopt, [&signedIn](bool ok) { signedIn = ok; });
        if (!QTest::qWaitFor([&] { return signedIn; }, 10'000))
            return {};
        bool opened = false;
        app.root->chat().startNewChat(QStringLiteral("一个很长很长的会话标题，窄窗口里放不下，要以省略号结尾"),
                                      [&opened] { opened = true; });
        if (!QTest::qWaitFor([&] { return opened; }, 10'000))
            return {};
        app.accountButton()->click();
        auto *drawer = openWindowOf<SettingsDrawer>();
        if (!drawer)
            return {};
        return {&app.root->window(), login, drawer};
    }

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void everyTextAndIconReads_data()
    {
        QTest::addColumn<bool>("startDark");
        QTest::newRow("light, then dark") << false;
        QTest::newRow("dark, then light") << true;
    }

    void everyTextAndIconReads()
    {
        QFETCH(bool, startDark);
        BackendFixture::StartedServer server;
        addCannedRoutes(server);
        QTemporaryDir dir;
        Process app(server.baseUrl(), dir.path(), startDark);

        QVERIFY(QTest::qWaitForWindowExposed(&app.root->window()));
        const QStringList signedOut = poorContrast(&app.root->window());
        QVERIFY2(signedOut.isEmpty(), qPrintable(signedOut.join(QLatin1Char('\n'))));

        const QList<QWidget *> windows = openEverything(app);
        QCOMPARE(windows.size(), 3);
        QVERIFY(app.root->home().findChild<ChatScreen *>()->titleBar()->isVisible());
        for (bool switched : {false, true}) {
            if (switched)
                app.services.themeMode.setThemeMode(startDark ? ThemeMode::light : ThemeMode::dark);
            QCoreApplication::processEvents();
            for (QWidget *window : windows) {
                QVERIFY(QTest::qWaitForWindowExposed(window));
                const QStringList poor = poorContrast(window);
                QVERIFY2(poor.isEmpty(), qPrintable(QStringLiteral("%1 (%2):\n%3")
                                                        .arg(QString::fromLatin1(window->metaObject()->className()),
                                                             switched ? QStringLiteral("after the switch")
                                                                      : QStringLiteral("as started"),
                                                             poor.join(QLatin1Char('\n')))));
            }
        }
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
