#include "app/root_view.h"

#include "app/desktop_notifier.h"
#include "app/qml_modules.h"
#include "app/qt_host.h"
#include "app/settings_port.h"
#include "app/shell_actions.h"
#include "app/support_port.h"
#include "core/app_log.h"
#include "core/memory.h"
#include "desktop/desktop_meter.h"
#include "features/history/history_controller.h"
#include "features/history/history_page.h"
#include "features/live/live_controller.h"
#include "features/usage/usage_controller.h"
#include "features/settings/settings_controller.h"
#include "features/settings/update_section.h"
#include "features/speedtest/speed_test_controller.h"
#include "features/speedtest/speed_test_page.h"
#include "core/format.h"
#include "features/updates/update_checker.h"
#include "widgets/theme_model.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTimer>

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

RootView::RootView(PreferencesStore& preferences, HistoryController& history, DesktopMeter& meter,
                   UpdateChecker& updates, QtHost& host, std::optional<TestServerOption> testServer)
    : m_history(history), m_updates(updates)
{
    ThemeModel::registerFonts();
    m_settings = std::make_unique<SettingsController>(preferences, meter);
    SpeedTestController::EngineFactory makeEngine;
    if (testServer) {
        makeEngine = [server = *testServer](std::chrono::seconds duration) {
            auto engine = std::make_unique<SpeedTestEngine>(duration, server.base);
            engine->setCaFile(server.caFile);
            return engine;
        };
    }
    m_speedTest = std::make_unique<SpeedTestController>(
        history, [&meter]() -> QCoro::Task<QString> { co_return meter.networkType(); }, std::move(makeEngine));
    m_theme = std::make_unique<ThemeModel>(m_settings->seed(), m_settings->themeMode(), QtHost::darkDesktopNow());
    SettingsController* settings = m_settings.get();
    QObject::connect(settings, &SettingsController::changed, m_theme.get(), [theme = m_theme.get(), settings] {
        theme->setAppearance(settings->seed(), settings->themeMode());
    });
    QObject::connect(&host, &QtHost::desktopDarkChanged, m_theme.get(), &ThemeModel::setSystemDark);
    ThemeModel::share(m_theme.get());
    m_live = std::make_unique<LiveController>(LiveController::sourcesOf(meter));
    // The data budget is watched whether or not the window is up.
    m_notifier = std::make_unique<DesktopNotifier>(
        [&host](const QString& title, const QString& body) { host.trayIcon().showMessage(title, body); });
    m_budget = std::make_unique<budget::BudgetWatcher>(budget::BudgetWatcher::Sources{
        [settings] { return settings->dataBudget(); },
        [&meter](QDate from, QDate to) { return meter.usage(from, to); }, &preferences, m_notifier.get(),
        [&meter](const std::optional<QString>& row) { meter.setBudgetRow(row); }});
    QObject::connect(settings, &SettingsController::changed, m_budget.get(), &budget::BudgetWatcher::check);
    m_budget->check();
    m_usage = std::make_unique<UsageController>(UsageController::Sources{
        [&meter](QDate from, QDate to) -> QCoro::Task<QList<DailyUsage>> { co_return meter.usage(from, to); },
        [&meter]() -> QCoro::Task<bool> { co_return meter.hasMobileData(); },
        [settings] { return settings->dataBudget(); }});
    QObject::connect(settings, &SettingsController::changed, m_usage.get(), &UsageController::budgetSettingsChanged);
    m_settingsPort = std::make_unique<DesktopSettingsPort>(meter, history, *m_live);
    m_settingsPage = std::make_unique<SettingsPage>(*m_settings, *m_settingsPort);
    m_updateSection = std::make_unique<UpdateSection>(updates);
    QObject::connect(&meter, &DesktopMeter::trayAvailableChanged, m_settingsPage.get(), &SettingsPage::changed);
    m_speedTestPage = std::make_unique<SpeedTestPage>(SpeedTestPage::Sources{
        *m_speedTest, history, *m_settings, [live = m_live.get()] { return live->net(); },
        [&meter]() -> QCoro::Task<QString> { co_return meter.networkType(); }, desktopUses24Hour});
    m_historyPage = std::make_unique<HistoryPage>(HistoryPage::Sources{history, *m_settings, desktopUses24Hour});
    m_supportPort = std::make_unique<DesktopSupportPort>(meter, *m_settings, updates);
    m_support = std::make_unique<SupportController>(*m_supportPort);
    m_actions = std::make_unique<ShellActions>(*m_settings, updates, *m_live, meter);
}

RootView::~RootView() = default;

QQuickWindow* RootView::openWindow()
{
    if (m_window)
        return m_window;
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    const std::initializer_list<std::pair<const char*, QObject*>> shown{
        {"settings", m_settings.get()}, {"history", &m_history},      {"speedTest", m_speedTest.get()},
        {"live", m_live.get()},         {"actions", m_actions.get()}, {"updates", &m_updates},
        {"usage", m_usage.get()}, {"settingsPage", m_settingsPage.get()},
        {"updateSection", m_updateSection.get()}, {"support", m_support.get()},
        {"speedTestPage", m_speedTestPage.get()}, {"historyPage", m_historyPage.get()}};
    QVariantMap properties;
    for (const auto& [name, object] : shown) {
        // They outlive every window: no engine may take them along when it goes.
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        properties.insert(QString::fromLatin1(name), QVariant::fromValue(object));
    }
    m_engine->setInitialProperties(properties);
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Korvane/KorvaneApp.qml")));
    const QList<QObject*> roots = m_engine->rootObjects();
    m_window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
    if (!m_window) {
        AppLog::instance().e(QStringLiteral("Uncaught error"), QStringLiteral("The window could not be built"));
        m_engine.reset();
        return nullptr;
    }
    // The live page listens while the window is up; coming back to the front refreshes today's
    // usage. A new window starts hidden, so its first showing counts as coming back.
    QQuickWindow* window = m_window;
    LiveController* live = m_live.get();
    UsageController* usage = m_usage.get();
    auto follow = [window, live, usage, last = std::make_shared<AppLifecycle>(AppLifecycle::hidden)] {
        AppLifecycle now = lifecycleOf(*window);
        // Opened from the tray, the window may come up without the focus (focus-stealing
        // prevention): coming back into view counts as coming back to the front.
        if (*last == AppLifecycle::hidden && now == AppLifecycle::inactive)
            now = AppLifecycle::resumed;
        if (std::exchange(*last, now) == now)
            return;
        live->setLifecycle(now);
        if (now == AppLifecycle::resumed)
            usage->resumed();
    };
    QObject::connect(window, &QWindow::visibilityChanged, live, follow);
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, window, follow);
    return window;
}

void RootView::releaseWindow()
{
    if (!m_engine)
        return;
    m_live->setLifecycle(AppLifecycle::hidden);
    m_window = nullptr;
    // Later, not now: this may run inside one of the window's own event handlers.
    QQmlApplicationEngine* engine = m_engine.release();
    QObject::connect(engine, &QObject::destroyed, [] {
        // What the engine, the scene graph and their caches held is free but still mapped into
        // the process; hand it back once their last pieces went too.
        QTimer::singleShot(0, [] { returnFreedMemory(); });
    });
    engine->deleteLater();
}
