#include "app/history_command.h"
#include "app/qt_host.h"
#include "app/speedtest_command.h"
#include "app/theme_model.h"
#include "app/usage_command.h"
#include "core/app_config.h"
#include "core/app_dirs.h"
#include "core/app_log.h"
#include "core/atomic_file.h"
#include "core/command_line.h"
#include "core/licenses.h"
#include "core/preferences_store.h"
#include "core/settings_controller.h"
#include "core/single_instance.h"
#include "core/unix_signals.h"
#include "core/update_checker.h"
#include "data/json_history_store.h"
#include "desktop/appimage_updater.h"
#include "desktop/desktop_meter.h"
#include "desktop/meter_channel.h"
#include "features/history/history_controller.h"
#include "features/speedtest/speed_test_controller.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QIcon>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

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

/// The window process: one per user. A second launch hands "show" to the first and leaves.
int runWindowProcess(QApplication& app, bool hidden)
{
    registerFontLicenses();
    const QString dataDir = desktopDataDir();

    // Before the log opens: a second process must not touch the first one's files.
    SingleInstance instance(dataDir);
    if (!instance.acquire()) {
        if (!instance.error().isEmpty()) {
            err() << "korvane: " << instance.error() << Qt::endl;
            return 1;
        }
        const auto answer = SingleInstance::send(dataDir, {{QStringLiteral("request"), QStringLiteral("show")}});
        if (answer && answer->value(QStringLiteral("ok")).toBool())
            return 0;
        err() << "korvane: Korvane is already running but did not answer." << Qt::endl;
        return 1;
    }
    if (!instance.error().isEmpty())
        err() << "korvane: " << instance.error() << Qt::endl;

    // Closing the window hides it or asks the meter; the tray keeps the program alive.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvane/app_icon.png")));

    AppLog& log = AppLog::instance();
    log.init(dataDir);
    log.installHooks();
    log.i(QStringLiteral("App start (release)"));
    if (setAsideDamagedPreferences(dataDir))
        log.w(QStringLiteral("Settings file was damaged: kept aside, settings reset"));
    PreferencesStore preferences(dataDir);
    const std::unique_ptr<JsonHistoryStore> history =
        JsonHistoryStore::open(QDir(dataDir).filePath(QString::fromLatin1(JsonHistoryStore::kFileName)));
    HistoryController historyController(*history);

    // The meter runs before any window content exists.
    QtHost host;
    QCoro::waitFor(DesktopMeter::init(preferences, host));
    DesktopMeter* meter = DesktopMeter::instance();
    host.setHandler(
        [meter](const QString& method, const QVariantMap& arguments) { return meter->onHostCall(method, arguments); });
    host.setExitRequest([meter]() -> QCoro::Task<bool> {
        co_return co_await meter->didRequestAppExit() == DesktopMeter::ExitAnswer::exit;
    });

    // Update checks run whether or not the window is ever opened.
    UpdateChecker::Options updateOptions = UpdateChecker::defaultOptions();
    updateOptions.installer = appImageInstaller(appImagePath());
    UpdateChecker updates(preferences, std::move(updateOptions));
    runDetached(updates.init());

    // The root view's objects, made when the window is first shown.
    MeterChannel meterChannel(meter);
    std::unique_ptr<SettingsController> settings;
    std::unique_ptr<SpeedTestController> speedTest;
    std::unique_ptr<ThemeModel> theme;
    std::unique_ptr<QQmlApplicationEngine> engine;
    host.setWindowFactory([&]() -> QQuickWindow* {
        registerWindowFonts();
        settings = std::make_unique<SettingsController>(preferences, meterChannel);
        speedTest = std::make_unique<SpeedTestController>(historyController,
                                                          [&meterChannel] { return meterChannel.networkType(); });
        theme = std::make_unique<ThemeModel>(settings->seed(), settings->themeMode(), QtHost::darkDesktopNow());
        theme->follow(*settings);
        QObject::connect(&host, &QtHost::desktopDarkChanged, theme.get(), &ThemeModel::setSystemDark);
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->setInitialProperties({{QStringLiteral("theme"), QVariant::fromValue(theme.get())},
                                      {QStringLiteral("settings"), QVariant::fromValue(settings.get())},
                                      {QStringLiteral("history"), QVariant::fromValue(&historyController)},
                                      {QStringLiteral("speedTest"), QVariant::fromValue(speedTest.get())},
                                      {QStringLiteral("updates"), QVariant::fromValue(&updates)}});
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Korvane/KorvaneApp.qml")));
        const QList<QObject*> roots = engine->rootObjects();
        auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
        if (!window)
            log.e(QStringLiteral("Uncaught error"), QStringLiteral("The window could not be built"));
        return window;
    });
    if (!hidden)
        host.showWindow();

    instance.handle(QStringLiteral("show"), [&host](const QJsonObject&) {
        host.showWindow();
        return QJsonObject{{QStringLiteral("ok"), true}};
    });
    serveSpeedTestRequests(instance, historyController, [meter] { return meter->networkType(); });
    // Answered once start-up is complete: scripts and tests wait for it.
    instance.handle(QStringLiteral("status"), [&host](const QJsonObject&) {
        return QJsonObject{{QStringLiteral("ok"), true},
                           {QStringLiteral("running"), true},
                           {QStringLiteral("windowShown"), host.windowShown()}};
    });

    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&log] {
        log.flushNow();
        waitForPendingWrites();
    });
    onTerminationSignal([&app] { app.quit(); });
    return app.exec();
}

/// Whether the arguments ask for the window process (which needs a display) or a command.
bool wantsWindow(const CommandLine& commandLine, const QStringList& arguments)
{
    return commandLine.parse(arguments).action == CommandLine::Parsed::Action::window;
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine commandLine;
    commandLine.add(usageCommand());
    commandLine.add(historyCommand());
    commandLine.add(speedtestCommand());

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (wantsWindow(commandLine, arguments)) {
        GuardedApplication<QApplication> app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("korvane"));
        QCoreApplication::setApplicationVersion(appconfig::version());
        return runWindowProcess(app, commandLine.parse(arguments).hidden);
    }

    GuardedApplication<QCoreApplication> app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvane"));
    QCoreApplication::setApplicationVersion(appconfig::version());
    const CommandLine::Parsed parsed = commandLine.parse(QCoreApplication::arguments());
    switch (parsed.action) {
    case CommandLine::Parsed::Action::version:
        out() << CommandLine::versionText() << Qt::endl;
        return 0;
    case CommandLine::Parsed::Action::help:
        out() << commandLine.helpText();
        out().flush();
        return 0;
    case CommandLine::Parsed::Action::error:
        err() << "korvane: " << parsed.error << "\nTry 'korvane --help'." << Qt::endl;
        return 2;
    case CommandLine::Parsed::Action::command:
        return parsed.command->run(parsed.commandArguments);
    case CommandLine::Parsed::Action::window:
        break;
    }
    return 0;
}
