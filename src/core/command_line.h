#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

/// A subcommand of the command line ("korvane usage …"). `run` gets the arguments after the
/// command's name and returns the process's exit code.
struct CliCommand {
    QString name;
    /// In English, marked with QT_TRANSLATE_NOOP("CommandLine", …): commands are registered
    /// before the application and its translation exist, so the help translates it.
    QString summary;
    std::function<int(const QStringList& arguments)> run;
};

/// The program's command line: global options, and subcommands registered by name. Adding a
/// command is one `add` call with its own argument parsing inside `run`.
class CommandLine
{
public:
    void add(CliCommand command);
    const CliCommand* find(const QString& name) const;

    /// "Korvane <version> (build <n>)".
    static QString versionText();
    /// The help text: usage, global options and every command with its summary.
    QString helpText() const;

    /// A command for the window: "page" (with the page's number, 0–4), "runTest", "settings" or
    /// "checkUpdates". The names the window knows.
    struct WindowCommand {
        QString name;
        int arg = 0;
        bool operator==(const WindowCommand&) const = default;
    };
    /// Whether the window knows this command (and, for "page", its page).
    static bool isWindowCommand(const QString& name, int arg = 0);

    /// What the arguments ask for.
    struct Parsed {
        enum class Action { window, command, version, help, error } action = Action::window;
        const CliCommand* command = nullptr;
        QStringList commandArguments;
        bool hidden = false;
        /// "--command name [arg]": shows the window and hands it the command (launcher actions).
        std::optional<WindowCommand> windowCommand;
        /// "--server url [--ca-file path]": this session's speed tests go there (checked by the
        /// window process).
        QString server;
        QString caFile;
        QString error;
    };
    Parsed parse(const QStringList& arguments) const;

private:
    std::vector<CliCommand> m_commands;
};
