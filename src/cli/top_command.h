#pragma once

#include "core/command_line.h"

/// "korvane top [--seconds n] [--json]": which applications use the network now, once a second
/// (on a terminal the screen is redrawn, like top; with --json one document per second), until
/// interrupted or for n seconds. Nothing of it is written anywhere.
CliCommand topCommand();
