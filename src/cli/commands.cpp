/*
 * Builds the command line from its seven commands and runs one of them, or prints the version, the
 * help or an argument error, without a window. The process runs straight through: the application
 * object, then the translator, then the parse, then one branch that yields the exit code. Each
 * command brings its own run function and parses the arguments that follow its name.
 */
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
#include "core/translations.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTextStream>

#include <optional>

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
    // Comes first because the calls below read the arguments from the application object, and the
    // translator is installed on it.
    GuardedApplication<QCoreApplication> app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvane"));
    QCoreApplication::setApplicationVersion(appconfig::version());
    // What a command writes as JSON is for programs, and reads the same in every language (the
    // text a bar shows from it included): only the human forms are translated.
    std::optional<Translations> translations;
    // Looks at the raw arguments because the translator has to be in place before the parse, whose
    // error text may need it. Only an argument that is exactly --json counts, wherever it stands.
    if (!QCoreApplication::arguments().contains(QStringLiteral("--json")))
        translations.emplace(app, preferredLanguages(QProcessEnvironment::systemEnvironment()));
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
        err() << "korvane: " << parsed.error << '\n' << cli::tryHelp(QStringLiteral("korvane")) << Qt::endl;
        return 2;
    case CommandLine::Parsed::Action::command:
        // The command's own result becomes the exit code of the process.
        return parsed.command->run(parsed.commandArguments);
    // No window is opened here: this action does nothing and ends with 0.
    case CommandLine::Parsed::Action::window:
        break;
    }
    return 0;
}
