#pragma once

#include "data/speed_test_result.h"
#include "desktop/usage_store.h"
#include "features/budget/budget_watcher.h"

#include <QByteArray>

#include <optional>

/// What the metrics endpoint tells, read at the moment of a scrape.
struct MetricsSnapshot {
    /// Every stored day's bytes added up (what the counters count).
    DailyUsage counted;
    /// Today's bytes.
    DailyUsage today;
    /// The live speeds in bytes per second; none when no meter runs (`korvane metrics` alone).
    std::optional<double> receiveRate;
    std::optional<double> sendRate;
    std::optional<budget::CycleUse> budget;
    std::optional<SpeedTestResult> lastTest;
};

/// The OpenMetrics text exposition of a snapshot ("application/openmetrics-text; version=1.0.0"),
/// ending in "# EOF". Byte counters by kind ("mobile", "wifi_ethernet"), the live rates, today's
/// and the budget cycle's use and allowance, and the last speed test's figures in base units
/// (bits per second, seconds); what is not known is left out.
QByteArray openMetricsText(const MetricsSnapshot& snapshot);

/// The content type a scrape is answered with.
inline constexpr char kOpenMetricsContentType[] = "application/openmetrics-text; version=1.0.0; charset=utf-8";
