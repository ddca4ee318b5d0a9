/*
 * Brings the application up in one pass and hands the caller ownership of the root. Process-wide
 * settings such as the default locale and the toolkit translators come before the root and its
 * window are built; the title, showing the window and the two root actions follow.
 */
#include "app/startup.h"

#include "app/app_services.h"
#include "app/root_app.h"
#include "app/texts/toolkit_translations.h"
#include "core/app_flavor.h"
#include "core/log.h"

#include <QLocale>
#include <QSqlDatabase>

#include <exception>
#include <functional>

namespace {

void guarded(const char *step, const std::function<void()> &run)
{
    try {
        run();
    } catch (const std::exception &error) {
        logline::warn(QStringLiteral("⚠️ [Startup] %1 失败: %2").arg(QLatin1String(step), QString::fromUtf8(error.what())));
    } catch (...) {
        // Reached for thrown values not derived from std::exception, which carry no message to
        // log.
        logline::warn(QStringLiteral("⚠️ [Startup] %1 失败").arg(QLatin1String(step)));
    }
}

void silently(const std::function<void()> &run)
{
    try {
        run();
    } catch (...) {
    }
}

}  // namespace

bool initDatabaseEngine(const QString &driver)
{
    // Only asks whether the driver is registered; no database is opened here.
    if (QSqlDatabase::isDriverAvailable(driver))
        return true;
    logline::error(QStringLiteral("sqflite FFI 初始化失败，数据库功能不可用: ") +
                   QStringLiteral("SQL driver %1 not available (have: %2)")
                       .arg(driver, QSqlDatabase::drivers().join(QStringLiteral(", "))));
    return false;
}

std::unique_ptr<RootApp> runStartup(AppServices &services, const AppLocale &locale, const QStringList &arguments,
                                    const StartupOptions &options)
{
    silently([] { appFlavor(); });
    silently([&] { services.themeMode.loadStoredThemeMode(); });
    // The default reaches only QLocale objects constructed afterwards, so it is set before the
    // root creates its window.
    silently([&] { QLocale::setDefault(QLocale(locale.toString())); });
    if (!installToolkitTranslations(locale))
        logline::warn(QStringLiteral("⚠️ [Startup] 未找到界面组件的翻译，标准按钮按英文显示: ") + locale.toString());
    initDatabaseEngine(options.sqlDriver);

    auto root = std::make_unique<RootApp>(services, locale, arguments);
    guarded("设置窗口标题", [&] { root->window().setWindowTitle(appDisplayName()); });
    root->show();
    // Both actions are started after show(), so the window has already been asked to appear.
    guarded("加载分析规则", [&] { root->actions().loadAnalysisRules(); });
    guarded("清理更新安装包", [&] { root->actions().runUpdateCleanup(); });
    return root;
}
