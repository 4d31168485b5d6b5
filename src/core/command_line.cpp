#include "core/command_line.h"

#include "core/app_config.h"

#include <QCommandLineParser>

namespace {

const QCommandLineOption versionOption(QStringLiteral("version"), QStringLiteral("Show the version and build."));
const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Show this help."));
const QCommandLineOption hiddenOption(QStringLiteral("hidden"),
                                      QStringLiteral("Start in the tray without showing the window."));
const QCommandLineOption commandOption(QStringLiteral("command"),
                                       QStringLiteral("Show the window and run a command there: page <0-4>, "
                                                      "runTest, settings or checkUpdates (starts Korvane when "
                                                      "it is not running)."),
                                       QStringLiteral("name"));
const QCommandLineOption serverOption(QStringLiteral("server"),
                                      QStringLiteral("Run this session's speed tests against this server "
                                                     "(https://host[:port], or http on this machine only)."),
                                      QStringLiteral("url"));
const QCommandLineOption caFileOption(QStringLiteral("ca-file"),
                                      QStringLiteral("Also trust the certificate authorities in this PEM file "
                                                     "for --server."),
                                      QStringLiteral("path"));

} // namespace

void CommandLine::add(CliCommand command)
{
    m_commands.push_back(std::move(command));
}

const CliCommand* CommandLine::find(const QString& name) const
{
    for (const CliCommand& command : m_commands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

QString CommandLine::versionText()
{
    return QStringLiteral("Korvane %1 (build %2)").arg(appconfig::version()).arg(appconfig::buildNumber());
}

bool CommandLine::isWindowCommand(const QString& name, int arg)
{
    if (name == u"page")
        return arg >= 0 && arg <= 4;
    return name == u"runTest" || name == u"settings" || name == u"checkUpdates";
}

QString CommandLine::helpText() const
{
    QString text = QStringLiteral("Usage: korvane [--hidden | --command <name> [arg]] [--server url [--ca-file path]]\n"
                                  "       korvane <command> [options]\n"
                                  "\n"
                                  "A network meter for the desktop: live speed in the tray, daily data usage\n"
                                  "and internet speed tests.\n"
                                  "\n"
                                  "Options:\n");
    for (const QCommandLineOption* option :
         {&hiddenOption, &commandOption, &serverOption, &caFileOption, &versionOption, &helpOption}) {
        QStringList names;
        for (const QString& name : option->names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        text += QStringLiteral("  %1%2\n").arg(names.join(QStringLiteral(", ")), -20).arg(option->description());
    }
    if (!m_commands.empty()) {
        text += QStringLiteral("\nCommands (korvane <command> --help for their options):\n");
        for (const CliCommand& command : m_commands)
            text += QStringLiteral("  %1%2\n").arg(command.name, -20).arg(command.summary);
    }
    return text;
}

CommandLine::Parsed CommandLine::parse(const QStringList& arguments) const
{
    Parsed parsed;
    if (arguments.size() > 1) {
        if (const CliCommand* command = find(arguments[1])) {
            parsed.action = Parsed::Action::command;
            parsed.command = command;
            parsed.commandArguments = arguments.mid(2);
            return parsed;
        }
    }
    QCommandLineParser parser;
    parser.addOptions({versionOption, helpOption, hiddenOption, commandOption, serverOption, caFileOption});
    if (!parser.parse(arguments)) {
        parsed.action = Parsed::Action::error;
        parsed.error = parser.errorText();
        return parsed;
    }
    if (parser.isSet(commandOption)) {
        const QString name = parser.value(commandOption);
        const QStringList rest = parser.positionalArguments();
        bool ok = rest.isEmpty();
        const int arg = rest.isEmpty() ? 0 : rest.constFirst().toInt(&ok);
        if (!ok || !isWindowCommand(name, arg) || rest.size() > 1 || (name != u"page" && !rest.isEmpty()) ||
            parser.isSet(hiddenOption)) {
            parsed.action = Parsed::Action::error;
            parsed.error = QStringLiteral("--command takes page <0-4>, runTest, settings or checkUpdates");
            return parsed;
        }
        parsed.windowCommand = WindowCommand{name, arg};
    } else if (!parser.positionalArguments().isEmpty()) {
        parsed.action = Parsed::Action::error;
        parsed.error = QStringLiteral("Unknown command: ") + parser.positionalArguments().constFirst();
        return parsed;
    }
    if (parser.isSet(helpOption))
        parsed.action = Parsed::Action::help;
    else if (parser.isSet(versionOption))
        parsed.action = Parsed::Action::version;
    parsed.hidden = parser.isSet(hiddenOption);
    parsed.server = parser.value(serverOption);
    parsed.caFile = parser.value(caFileOption);
    if (parsed.action == Parsed::Action::window && !parsed.caFile.isEmpty() && parsed.server.isEmpty()) {
        parsed.action = Parsed::Action::error;
        parsed.error = QStringLiteral("--ca-file goes with --server");
    }
    return parsed;
}
