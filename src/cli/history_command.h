#pragma once

#include "core/command_line.h"

/// "korvane history [--json]": the stored speed-test results, newest first, as a table or as the
/// stored rows. Reads only; a damaged history file is reported, never moved.
CliCommand historyCommand();
