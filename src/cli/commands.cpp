#include "cli/commands.h"

#include "cli/console.h"
#include "cli/history_command.h"
#include "cli/import_command.h"
#include "cli/meter_command.h"
#include "cli/metrics_command.h"
#include "cli/speedtest_command.h"
#include "cli/top_command.h"
#include "cli/usage_command.h"
#include "core/app_config.h"
#include "core/app_log.h"

#include <QCoreApplication>
#include <QTextStream>

using cli::err;
using cli::out;

CommandLine programCommandLine()
{
    CommandLine commandLine;
    commandLine.add(usageCommand());
    commandLine.add(historyCommand());
    commandLine.add(metricsCommand());
    commandLine.add(importVnstatCommand());
    commandLine.add(speedtestCommand());
    commandLine.add(topCommand());
    commandLine.add(meterCommand());
    return commandLine;
}

int runCommandProcess(int& argc, char** argv, const CommandLine& commandLine)
{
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
