#include "core/command_line.h"

#include "core/app_config.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// Made before the application and its translation: the descriptions stay in English here and
// are translated when the help is written.
const QCommandLineOption versionOption(QStringLiteral("version"),
                                       QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "Show the version and build.")));
const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                    QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "Show this help.")));
const QCommandLineOption hiddenOption(
    QStringLiteral("hidden"),
    QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "Start in the tray without showing the window.")));
const QCommandLineOption commandOption(
    QStringLiteral("command"),
    //: --command's description in "korvane --help"; page, runTest, settings and checkUpdates are
    //: the names to type and stay as they are.
    QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "Show the window and run a command there: page <0-4>, "
                                                       "runTest, settings or checkUpdates (starts Korvane when "
                                                       "it is not running).")),
    QStringLiteral("name"));
const QCommandLineOption serverOption(
    QStringLiteral("server"),
    QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "Run this session's speed tests against this server "
                                                       "(https://host[:port], or http on this machine only).")),
    QStringLiteral("url"));
const QCommandLineOption caFileOption(
    QStringLiteral("ca-file"),
    QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "Also trust the certificate authorities in this PEM file "
                                                       "for --server.")),
    QStringLiteral("path"));

/// A text kept in English (an option's description, a command's summary) in the language shown.
QString translated(const QString& english)
{
    return QCoreApplication::translate("CommandLine", english.toUtf8().constData());
}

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
    //: "korvane --version": the version, then the build's number.
    return QCoreApplication::translate("CommandLine", "Korvane %1 (build %2)")
        .arg(appconfig::version())
        .arg(appconfig::buildNumber());
}

bool CommandLine::isWindowCommand(const QString& name, int arg)
{
    if (name == u"page")
        return arg >= 0 && arg <= 4;
    return name == u"runTest" || name == u"settings" || name == u"checkUpdates";
}

QString CommandLine::helpText() const
{
    //: The start of "korvane --help": %1 and %2 are the two ways to call the program (typed as
    //: they stand), the second lined up under the first.
    QString text = QCoreApplication::translate("CommandLine", "Usage: %1\n"
                                                              "       %2\n")
                       .arg(QStringLiteral("korvane [--hidden | --command <name> [arg]] [--server url [--ca-file path]]"),
                            QStringLiteral("korvane <command> [options]"));
    text += u'\n';
    text += QCoreApplication::translate("CommandLine", "A network meter for the desktop: live speed in the tray, daily "
                                                       "data usage\nand internet speed tests.\n");
    text += u'\n';
    //: The heading above the program's options in "korvane --help".
    text += QCoreApplication::translate("CommandLine", "Options:") + u'\n';
    for (const QCommandLineOption* option :
         {&hiddenOption, &commandOption, &serverOption, &caFileOption, &versionOption, &helpOption}) {
        QStringList names;
        for (const QString& name : option->names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        text += QStringLiteral("  %1%2\n").arg(names.join(QStringLiteral(", ")), -20).arg(translated(option->description()));
    }
    if (!m_commands.empty()) {
        text += u'\n';
        //: The heading above the list of commands in "korvane --help"; "korvane <command> --help"
        //: is typed as it stands.
        text += QCoreApplication::translate("CommandLine", "Commands (korvane <command> --help for their options):")
                + u'\n';
        for (const CliCommand& command : m_commands)
            text += QStringLiteral("  %1%2\n").arg(command.name, -20).arg(translated(command.summary));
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
            //: page, runTest, settings and checkUpdates are the names to type and stay as they are.
            parsed.error = QCoreApplication::translate("CommandLine",
                                                       "--command takes page <0-4>, runTest, settings or checkUpdates");
            return parsed;
        }
        parsed.windowCommand = WindowCommand{name, arg};
    } else if (!parser.positionalArguments().isEmpty()) {
        parsed.action = Parsed::Action::error;
        parsed.error = QCoreApplication::translate("CommandLine", "Unknown command: %1")
                           .arg(parser.positionalArguments().constFirst());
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
        parsed.error = QCoreApplication::translate("CommandLine", "--ca-file goes with --server");
    }
    return parsed;
}
