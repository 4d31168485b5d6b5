#include "app/window_process.h"

#include "app/app_services.h"
#include "app/qt_host.h"
#include "app/root_view.h"
#include "app/scene_backend.h"
#include "app/session_bus_service.h"
#include "app/shell_actions.h"
#include "cli/import_command.h"
#include "cli/metrics_command.h"
#include "cli/speedtest_command.h"
#include "core/app_config.h"
#include "core/app_dirs.h"
#include "core/app_log.h"
#include "core/atomic_file.h"
#include "core/command_line.h"
#include "core/licenses.h"
#include "core/single_instance.h"
#include "core/translations.h"
#include "core/unix_signals.h"
#include "desktop/desktop_meter.h"
#include "features/speedtest/speed_test_controller.h"
#include "features/updates/appimage_updater.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QJsonArray>
#include <QQuickWindow>
#include <QTextStream>

namespace {

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

/// The window process: one per user. A second launch hands "show" (or its window command) to
/// the first and leaves.
int runWindow(QApplication& app, const CommandLine::Parsed& parsed)
{
    const std::optional<CommandLine::WindowCommand>& windowCommand = parsed.windowCommand;
    std::optional<TestServerOption> testServer;
    if (!parsed.server.isEmpty()) {
        QString why;
        testServer = parseTestServer(parsed.server, parsed.caFile, why);
        if (!testServer) {
            err() << "korvane: " << why << '\n'
                  << QCoreApplication::translate("WindowProcess", "Try 'korvane --help'.") << Qt::endl;
            return 2;
        }
    }
    registerProgramLicenses();
    registerFontLicenses();
    const QString dataDir = desktopDataDir();

    // Before the log opens: a second process must not touch the first one's files.
    SingleInstance instance(dataDir);
    if (!instance.acquire()) {
        if (!instance.error().isEmpty()) {
            err() << "korvane: " << instance.error() << Qt::endl;
            return 1;
        }
        // Started hidden (at login, or by the session bus for a panel that asked for Korvane)
        // while Korvane runs: nothing to show, and nothing to start.
        if (parsed.hidden && !windowCommand)
            return 0;
        const QJsonObject request = windowCommand ? QJsonObject{{QStringLiteral("request"), QStringLiteral("command")},
                                                                {QStringLiteral("name"), windowCommand->name},
                                                                {QStringLiteral("arg"), windowCommand->arg}}
                                                  : QJsonObject{{QStringLiteral("request"), QStringLiteral("show")}};
        if (testServer)
            err() << "korvane: "
                  << QCoreApplication::translate(
                         "WindowProcess", "Korvane is already running; --server applies only to a Korvane it starts")
                  << Qt::endl;
        const auto answer = SingleInstance::send(dataDir, request);
        if (answer && answer->value(QStringLiteral("ok")).toBool())
            return 0;
        if (answer)
            err() << "korvane: " << answer->value(QStringLiteral("error")).toString() << Qt::endl;
        else
            err() << "korvane: "
                  << QCoreApplication::translate("WindowProcess", "Korvane is already running but did not answer.")
                  << Qt::endl;
        return 1;
    }
    if (!instance.error().isEmpty())
        err() << "korvane: " << instance.error() << Qt::endl;
    if (!instance.warning().isEmpty())
        err() << "korvane: " << instance.warning() << Qt::endl;

    const SceneBackend scene = chooseSceneBackend(QProcessEnvironment::systemEnvironment());
    useSceneBackend(scene);

    // Closing the window hides it or asks the meter; the tray keeps the program alive.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvane/app_icon.png")));

    AppLog& log = AppLog::instance();
    log.init(dataDir);
    log.installHooks();
    log.i(QStringLiteral("App start (release)"));
    if (!instance.warning().isEmpty())
        log.w(instance.warning()); // the log is in memory only then: the bug report still has it
    if (scene == SceneBackend::software)
        log.i(QStringLiteral("No GPU: the window draws with the software renderer"));

    // What runs hidden: the meter in the tray, the update check, the data budget's watcher and
    // the controllers that outlive a window, all before (and without) any window.
    QtHost host;
    AppServices::Options options;
    options.dataDir = dataDir;
    options.updates.installer = appImageInstaller(appImagePath());
    options.testServer = testServer;
    AppServices services(host, std::move(options));
    DesktopMeter* meter = &services.meter();
    host.setExitRequest([meter]() -> QCoro::Task<bool> {
        co_return co_await meter->didRequestAppExit() == DesktopMeter::ExitAnswer::exit;
    });
    services.start();

    // The root view is made when the window is first shown, and the window with its QML engine
    // and scene graph lives only while it is shown: Korvane in the tray carries neither.
    std::unique_ptr<RootView> root;
    host.setWindowFactory([&]() -> QQuickWindow* {
        if (!root)
            root = std::make_unique<RootView>(services);
        return root->openWindow();
    });
    host.setWindowRelease([&root] {
        if (root)
            root->releaseWindow();
    });
    // A window command (a launcher action) shows the window, then reaches the home shell.
    auto runWindowCommand = [&host, &root](const CommandLine::WindowCommand& command) {
        host.raiseWindow();
        if (root && root->actions())
            root->actions()->command(command.name, command.arg);
    };
    if (windowCommand)
        runWindowCommand(*windowCommand);
    else if (!parsed.hidden)
        host.raiseWindow();

    // On the session bus, for panels and scripts: the meter's figures and the window's requests.
    SessionBusService bus(*meter, services.budgetWatcher(),
                          [&host, runWindowCommand](const std::optional<CommandLine::WindowCommand>& command) {
                              if (command)
                                  runWindowCommand(*command);
                              else
                                  host.raiseWindow();
                          });
    bus.publish();

    instance.handle(QStringLiteral("show"), [&host](const QJsonObject&) {
        host.raiseWindow();
        return QJsonObject{{QStringLiteral("ok"), true}};
    });
    instance.handle(QStringLiteral("command"), [runWindowCommand](const QJsonObject& request) {
        // Another process of this user sends it: only the window's own commands pass.
        const QString name = request.value(QStringLiteral("name")).toString();
        const int arg = request.value(QStringLiteral("arg")).toInt();
        if (!CommandLine::isWindowCommand(name, arg))
            return QJsonObject{{QStringLiteral("ok"), false},
                               {QStringLiteral("error"), QStringLiteral("unknown command")}};
        runWindowCommand({name, arg});
        return QJsonObject{{QStringLiteral("ok"), true}};
    });
    serveSpeedTestRequests(instance, services.history(), [meter] {
        return std::pair(meter->networkType(), meter->networkName());
    });
    serveMetricsRequests(instance, [&services] { return services.metricsSnapshot(); });
    serveImportRequests(instance, *meter);
    // Answered once start-up is complete: scripts and tests wait for it.
    instance.handle(QStringLiteral("status"), [&host, &root, &services](const QJsonObject&) {
        QJsonArray trayMenu;
        for (const QAction* action : host.menu().actions()) {
            if (!action->isSeparator())
                trayMenu.append(action->text());
        }
        return QJsonObject{{QStringLiteral("ok"), true},
                           {QStringLiteral("running"), true},
                           {QStringLiteral("windowShown"), host.windowShown()},
                           {QStringLiteral("windowBuilt"), root != nullptr},
                           {QStringLiteral("page"), root && root->actions() ? root->actions()->page() : -1},
                           {QStringLiteral("speedTestBusy"), services.speedTest().busy()},
                           {QStringLiteral("ticks"), services.meter().tickCount()},
                           {QStringLiteral("trayMenu"), trayMenu}};
    });

    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&log] {
        log.flushNow();
        waitForPendingWrites();
    });
    onTerminationSignal(&app, [&app] { app.quit(); });
    return app.exec();
}

} // namespace

int runWindowProcess(int& argc, char** argv, const CommandLine::Parsed& parsed)
{
    GuardedApplication<QApplication> app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvane"));
    QCoreApplication::setApplicationVersion(appconfig::version());
    const Translations translations(app, preferredLanguages(QProcessEnvironment::systemEnvironment()));
    return runWindow(app, parsed);
}
