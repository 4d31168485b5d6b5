#pragma once

#include "core/clock.h"
#include "core/command_line.h"

/// "korvane usage [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--json]": the stored days of the usage
/// file in a range (the 7 days ending today by default), as a table or as JSON. Reads only: it
/// may run beside the window, and a damaged file is reported, never moved.
CliCommand usageCommand(Clock clock = systemClock());
