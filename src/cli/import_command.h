#pragma once

#include "core/command_line.h"

class DesktopMeter;
class SingleInstance;

/// "korvane import-vnstat [--interface NAME]… [--dry-run] [--from-file PATH]": vnStat's daily
/// history added to the usage file, only for the days before Korvane's own first day. Hands the
/// days to a running Korvane, which owns the file then; a damaged or unknown JSON changes nothing.
CliCommand importVnstatCommand();

/// Answers the days an import hands over.
void serveImportRequests(SingleInstance& instance, DesktopMeter& meter);
