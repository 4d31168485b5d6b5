#include "app/create_app.h"

#include "app/qml_modules.h"
#include "app/qt_host.h"
#include "app/shell_actions.h"
#include "core/app_log.h"
#include "desktop/desktop_meter.h"
#include "features/history/history_controller.h"
#include "features/live/live_controller.h"
#include "features/settings/settings_controller.h"
#include "features/speedtest/speed_test_controller.h"
#include "features/updates/update_checker.h"
#include "widgets/theme_model.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

namespace {

/// Where the window stands: in front, behind another window, or hidden (into the tray or
/// minimised).
AppLifecycle lifecycleOf(const QQuickWindow& window)
{
    if (!window.isVisible() || window.visibility() == QWindow::Minimized)
        return AppLifecycle::hidden;
    return QGuiApplication::applicationState() == Qt::ApplicationActive ? AppLifecycle::resumed
                                                                        : AppLifecycle::inactive;
}

} // namespace

RootView::RootView() = default;
RootView::~RootView() = default;

std::unique_ptr<RootView> createApp(PreferencesStore& preferences, HistoryController& history, DesktopMeter& meter,
                                    UpdateChecker& updates, QtHost& host)
{
    ThemeModel::registerFonts();
    auto root = std::make_unique<RootView>();
    root->m_settings = std::make_unique<SettingsController>(preferences, meter);
    root->m_speedTest = std::make_unique<SpeedTestController>(
        history, [&meter]() -> QCoro::Task<QString> { co_return meter.networkType(); });
    root->m_theme =
        std::make_unique<ThemeModel>(root->m_settings->seed(), root->m_settings->themeMode(), QtHost::darkDesktopNow());
    SettingsController* settings = root->m_settings.get();
    QObject::connect(
        settings, &SettingsController::changed, root->m_theme.get(),
        [theme = root->m_theme.get(), settings] { theme->setAppearance(settings->seed(), settings->themeMode()); });
    QObject::connect(&host, &QtHost::desktopDarkChanged, root->m_theme.get(), &ThemeModel::setSystemDark);
    ThemeModel::share(root->m_theme.get());
    root->m_live = std::make_unique<LiveController>(LiveController::sourcesOf(meter));
    root->m_actions = std::make_unique<ShellActions>(*root->m_settings, updates, *root->m_live, meter);

    root->m_engine = std::make_unique<QQmlApplicationEngine>();
    root->m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    root->m_engine->setInitialProperties({{QStringLiteral("settings"), QVariant::fromValue(root->m_settings.get())},
                                          {QStringLiteral("history"), QVariant::fromValue(&history)},
                                          {QStringLiteral("speedTest"), QVariant::fromValue(root->m_speedTest.get())},
                                          {QStringLiteral("live"), QVariant::fromValue(root->m_live.get())},
                                          {QStringLiteral("actions"), QVariant::fromValue(root->m_actions.get())},
                                          {QStringLiteral("updates"), QVariant::fromValue(&updates)}});
    root->m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Korvane/KorvaneApp.qml")));
    const QList<QObject*> roots = root->m_engine->rootObjects();
    root->m_window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
    if (!root->m_window) {
        AppLog::instance().e(QStringLiteral("Uncaught error"), QStringLiteral("The window could not be built"));
        return root;
    }
    // The live page listens while the window is up; coming back to the front refreshes today's
    // usage.
    QQuickWindow* window = root->m_window;
    LiveController* live = root->m_live.get();
    auto follow = [window, live, last = std::make_shared<AppLifecycle>(AppLifecycle::resumed)] {
        AppLifecycle now = lifecycleOf(*window);
        // Opened from the tray, the window may come up without the focus (focus-stealing
        // prevention): coming back into view counts as coming back to the front.
        if (*last == AppLifecycle::hidden && now == AppLifecycle::inactive)
            now = AppLifecycle::resumed;
        if (std::exchange(*last, now) == now)
            return;
        live->setLifecycle(now);
    };
    QObject::connect(window, &QWindow::visibilityChanged, live, follow);
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, live, follow);
    return root;
}
