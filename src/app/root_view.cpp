#include "app/root_view.h"

#include "app/app_services.h"
#include "app/qml_modules.h"
#include "app/qt_host.h"
#include "app/settings_port.h"
#include "app/shell_actions.h"
#include "app/support_port.h"
#include "core/app_log.h"
#include "core/memory.h"
#include "desktop/desktop_meter.h"
#include "features/budget/budget_watcher.h"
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
#include "widgets/card_shadow.h"
#include "widgets/theme_model.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqml.h>
#include <QTimer>
#include <QtGui/private/qfont_p.h> // QFontCache: the only way to drop the fonts a window loaded

namespace {

/// When the second hand-back runs after the window went: past the longest work it started.
constexpr int kLateTrimMs = 2000;

/// Engines of this process not yet destroyed: a window reopened at once is built before the
/// engine of the one it replaces has gone, and what every engine shares must stay until the
/// last one went.
int liveEngines = 0;

/// Gives back what only windows needed, once the last engine went: every font their texts
/// loaded, with their glyphs (the font cache would keep them for minutes), the glow images, and
/// the QML type registry their imports filled (about 3 MB of Qt Quick's, its controls' and our
/// types, which Qt keeps for the whole process; the next engine registers them again). What the
/// engine, the scene graph and their caches held is then free but still mapped into the
/// process: hand it back at once, and again once the work the window started on other threads
/// (an applications reading) has surely ended and freed its part.
void engineDestroyed()
{
    if (--liveEngines > 0)
        return;
    QFontCache::instance()->clear();
    CardShadow::releaseImages();
    qmlClearTypeRegistrations();
    QTimer::singleShot(0, [] { returnFreedMemory(); });
    QTimer::singleShot(kLateTrimMs, [] { returnFreedMemory(); });
}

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

RootView::RootView(AppServices& services) : m_services(services)
{
    ThemeModel::registerFonts();
    SettingsController& settings = services.settings();
    DesktopMeter& meter = services.meter();
    QtHost& host = services.host();
    m_theme = std::make_unique<ThemeModel>(settings.seed(), settings.themeMode(), QtHost::darkDesktopNow());
    QObject::connect(&settings, &SettingsController::changed, m_theme.get(), [theme = m_theme.get(), &settings] {
        theme->setAppearance(settings.seed(), settings.themeMode());
    });
    QObject::connect(&host, &QtHost::desktopDarkChanged, m_theme.get(), &ThemeModel::setSystemDark);
    ThemeModel::share(m_theme.get());
    m_settingsPort = std::make_unique<DesktopSettingsPort>(meter, services.history(), services.live(),
                                                           [&services] { return services.metricsFailure(); });
    m_settingsPage = std::make_unique<SettingsPage>(settings, *m_settingsPort);
    m_updateSection = std::make_unique<UpdateSection>(services.updates());
    QObject::connect(&meter, &DesktopMeter::trayAvailableChanged, m_settingsPage.get(), &SettingsPage::changed);
    m_speedTestPage = std::make_unique<SpeedTestPage>(SpeedTestPage::Sources{
        services.speedTest(), services.history(), settings, [live = &services.live()] { return live->net(); },
        [&meter]() -> QCoro::Task<QString> { co_return meter.networkType(); }, desktopUses24Hour,
        [budget = &services.budgetWatcher()] { return budget->currentUse(); }});
    QObject::connect(&services.live(), &LiveController::changed, m_speedTestPage.get(), &SpeedTestPage::liveChanged);
    m_historyPage = std::make_unique<HistoryPage>(HistoryPage::Sources{services.history(), settings, desktopUses24Hour});
    m_supportPort = std::make_unique<DesktopSupportPort>(meter, settings, services.updates());
    m_support = std::make_unique<SupportController>(*m_supportPort);
    m_actions = std::make_unique<ShellActions>(settings, services.updates(), services.live(), meter);
}

RootView::~RootView() = default;

QQuickWindow* RootView::openWindow()
{
    if (m_window)
        return m_window;
    m_engine = std::make_unique<QQmlApplicationEngine>();
    ++liveEngines;
    QObject::connect(m_engine.get(), &QObject::destroyed, &engineDestroyed);
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    const std::initializer_list<std::pair<const char*, QObject*>> shown{
        {"settings", &m_services.settings()},   {"history", &m_services.history()},
        {"speedTest", &m_services.speedTest()}, {"live", &m_services.live()},
        {"actions", m_actions.get()},           {"updates", &m_services.updates()},
        {"usage", &m_services.usage()},         {"settingsPage", m_settingsPage.get()},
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
    LiveController* live = &m_services.live();
    UsageController* usage = &m_services.usage();
    SettingsPage* settingsPage = m_settingsPage.get();
    auto follow = [window, live, usage, settingsPage, last = std::make_shared<AppLifecycle>(AppLifecycle::hidden)] {
        AppLifecycle now = lifecycleOf(*window);
        // Opened from the tray, the window may come up without the focus (focus-stealing
        // prevention): coming back into view counts as coming back to the front.
        if (*last == AppLifecycle::hidden && now == AppLifecycle::inactive)
            now = AppLifecycle::resumed;
        if (std::exchange(*last, now) == now)
            return;
        live->setLifecycle(now);
        if (now == AppLifecycle::resumed) {
            usage->resumed();
            // The tray menu may have switched it meanwhile.
            settingsPage->refreshLaunchAtLogin();
        }
    };
    QObject::connect(window, &QWindow::visibilityChanged, live, follow);
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, window, follow);
    return window;
}

void RootView::releaseWindow()
{
    if (!m_engine)
        return;
    m_services.live().setLifecycle(AppLifecycle::hidden);
    m_speedTestPage->viewReleased();
    m_support->viewReleased();
    m_window = nullptr;
    // Later, not now: this may run inside one of the window's own event handlers.
    QQmlApplicationEngine* engine = m_engine.release();
    engine->deleteLater();
}
