#pragma once

#include "core/command_line.h"

/// The program's command line with every command registered (usage, history, metrics,
/// import-vnstat, speedtest, top, meter).
CommandLine programCommandLine();

/// Everything but the window, under a QCoreApplication: a command, the version, the help, or a
/// mistake in the arguments. Returns the process's exit code. `argc` must outlive the call.
int runCommandProcess(int& argc, char** argv, const CommandLine& commandLine);
