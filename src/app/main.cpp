#include "app/window_process.h"
#include "cli/commands.h"
#include "core/command_line.h"

#include <QString>
#include <QStringList>

int main(int argc, char** argv)
{
    const CommandLine commandLine = programCommandLine();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The window needs a display and QApplication; a command, --version and --help run without.
    const CommandLine::Parsed parsed = commandLine.parse(arguments);
    if (parsed.action == CommandLine::Parsed::Action::window)
        return runWindowProcess(argc, argv, parsed);
    return runCommandProcess(argc, argv, commandLine);
}
