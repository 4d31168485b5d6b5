#pragma once

#include "core/command_line.h"
#include "features/metrics/metrics_text.h"

#include <functional>

class SingleInstance;

/// "korvane metrics": the metrics endpoint's text, printed once: from the running Korvane when
/// there is one (with the live rates), else from the stored files (without them).
CliCommand metricsCommand();

/// Answers "metrics" requests from `korvane metrics` with what the endpoint would serve.
void serveMetricsRequests(SingleInstance& instance, std::function<MetricsSnapshot()> snapshot);
