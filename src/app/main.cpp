#include "app/history_command.h"
#include "app/speedtest_command.h"
#include "app/usage_command.h"
#include "core/app_config.h"
#include "core/app_dirs.h"
#include "core/app_log.h"
#include "core/atomic_file.h"
#include "core/command_line.h"
#include "core/preferences_store.h"
#include "core/single_instance.h"
#include "core/unix_signals.h"
#include "data/json_history_store.h"
#include "desktop/desktop_meter.h"
#include "desktop/host_channel.h"
#include "features/history/history_controller.h"

#include <QCoreApplication>
#include <QDir>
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

/// The window process: one per user. A second launch hands "show" to the first and leaves.
int runWindowProcess(QCoreApplication& app)
{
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

    // The meter runs before any window content exists. Until the window and tray host is part of
    // this build no host answers: the meter takes its defaults (tray shown, not metered).
    static NoHostChannel noHost;
    QCoro::waitFor(DesktopMeter::init(preferences, noHost));

    instance.handle(QStringLiteral("show"), [](const QJsonObject&) {
        err() << "korvane: asked to show the window, which this build does not have yet." << Qt::endl;
        return QJsonObject{{QStringLiteral("ok"), true}};
    });

    serveSpeedTestRequests(instance, historyController, [] {
        const DesktopMeter* meter = DesktopMeter::instance();
        return meter ? meter->networkType() : QStringLiteral("other");
    });

    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&log] {
        if (DesktopMeter* meter = DesktopMeter::instance())
            QCoro::waitFor(meter->flush());
        log.flushNow();
        waitForPendingWrites();
    });
    onTerminationSignal([&app] { app.quit(); });

    err() << "Korvane " << appconfig::version() << " is running without a window: it measures and counts "
          << "traffic (see korvane usage), but this build has no window or tray yet. Data folder: " << dataDir
          << ". Stop it with Ctrl+C." << Qt::endl;
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    GuardedApplication<QCoreApplication> app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvane"));
    QCoreApplication::setApplicationVersion(appconfig::version());

    CommandLine commandLine;
    commandLine.add(usageCommand());
    commandLine.add(historyCommand());
    commandLine.add(speedtestCommand());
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
    return runWindowProcess(app);
}
