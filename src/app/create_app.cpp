#include "app/create_app.h"

#include "app/qt_host.h"
#include "app/theme_model.h"
#include "core/app_log.h"
#include "core/settings_controller.h"
#include "core/update_checker.h"
#include "desktop/meter_channel.h"
#include "features/history/history_controller.h"
#include "features/speedtest/speed_test_controller.h"

#include <QFontDatabase>
#include <QQmlApplicationEngine>

namespace {

/// The display faces the theme names: Manrope comes with the system (fonts-manrope), Outfit
/// with the program.
void registerWindowFonts()
{
    static const bool registered = [] {
        for (const char* weight : {"400", "600", "700"})
            QFontDatabase::addApplicationFont(
                QStringLiteral(":/assets/fonts/outfit/outfit-latin-%1-normal.woff").arg(QLatin1String(weight)));
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

RootView::RootView() = default;
RootView::~RootView() = default;

std::unique_ptr<RootView> createApp(PreferencesStore& preferences, HistoryController& history, MeterChannel& meter,
                                    UpdateChecker& updates, QtHost& host)
{
    registerWindowFonts();
    auto root = std::make_unique<RootView>();
    root->m_settings = std::make_unique<SettingsController>(preferences, meter);
    root->m_speedTest = std::make_unique<SpeedTestController>(history, [&meter] { return meter.networkType(); });
    root->m_theme =
        std::make_unique<ThemeModel>(root->m_settings->seed(), root->m_settings->themeMode(), QtHost::darkDesktopNow());
    root->m_theme->follow(*root->m_settings);
    QObject::connect(&host, &QtHost::desktopDarkChanged, root->m_theme.get(), &ThemeModel::setSystemDark);

    root->m_engine = std::make_unique<QQmlApplicationEngine>();
    root->m_engine->setInitialProperties({{QStringLiteral("theme"), QVariant::fromValue(root->m_theme.get())},
                                          {QStringLiteral("settings"), QVariant::fromValue(root->m_settings.get())},
                                          {QStringLiteral("history"), QVariant::fromValue(&history)},
                                          {QStringLiteral("speedTest"), QVariant::fromValue(root->m_speedTest.get())},
                                          {QStringLiteral("updates"), QVariant::fromValue(&updates)}});
    root->m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Korvane/KorvaneApp.qml")));
    const QList<QObject*> roots = root->m_engine->rootObjects();
    root->m_window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
    if (!root->m_window)
        AppLog::instance().e(QStringLiteral("Uncaught error"), QStringLiteral("The window could not be built"));
    return root;
}
