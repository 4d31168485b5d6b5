#pragma once

#include "core/command_line.h"

/// The window process under a QApplication: the Qt host, the tray, the process's services and
/// the window. One per user; a second launch hands "show" (or its window command) to the first
/// and leaves. `argc` must outlive the call (QApplication keeps a reference to it).
int runWindowProcess(int& argc, char** argv, const CommandLine::Parsed& parsed);
