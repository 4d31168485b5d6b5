#pragma once

#include "core/command_line.h"

#include <QString>

#include <functional>
#include <utility>

class HistoryController;
class SingleInstance;

/// "korvane speedtest [--seconds n] [--server url] [--ca-file path] [--json]": runs a whole speed
/// test and stores the result. With Korvane running, the network kind comes from it and the
/// result is handed to it, so that one process writes the history.
CliCommand speedtestCommand();

/// The running Korvane's side of that: "networkType" (the network's kind and name, "" when
/// nobody names it) and "addResult" requests.
void serveSpeedTestRequests(SingleInstance& instance, HistoryController& history,
                            std::function<std::pair<QString, QString>()> currentNetwork);
