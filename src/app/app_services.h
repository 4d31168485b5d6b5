#pragma once

#include "features/metrics/metrics_settings.h"
#include "features/speedtest/engine/test_server_option.h"
#include "features/updates/update_checker.h"

#include <memory>
#include <optional>

class DesktopMeter;
class DesktopNotifier;
class HistoryController;
class JsonHistoryStore;
class LiveController;
class MetricsServer;
struct MetricsSnapshot;
class PreferencesStore;
class QtHost;
class SettingsController;
class SpeedTestController;
class UsageController;
namespace budget {
class BudgetWatcher;
}

/// Everything the window process runs for its whole life, window or not: the preferences, the
/// test history, the meter, the weekly update check, the data budget's watcher with its
/// notifier, and the controllers whose state outlives a window (settings, speed test, live
/// figures, usage). Made at start-up before any window; the root view only builds views over it.
class AppServices
{
public:
    struct Options {
        QString dataDir;
        UpdateChecker::Options updates = UpdateChecker::defaultOptions();
        /// Where this session's speed tests go (none: the speed-test service).
        std::optional<TestServerOption> testServer;
        /// A meter already running (tests); none: the process's own meter is started here.
        DesktopMeter* meter = nullptr;
    };

    AppServices(QtHost& host, Options options);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    /// Starts what runs on its own: the update check and the budget's first look.
    void start();

    QtHost& host() const { return m_host; }
    PreferencesStore& preferences() const { return *m_preferences; }
    HistoryController& history() const { return *m_history; }
    DesktopMeter& meter() const { return *m_meter; }
    UpdateChecker& updates() const { return *m_updates; }
    SettingsController& settings() const { return *m_settings; }
    SpeedTestController& speedTest() const { return *m_speedTest; }
    LiveController& live() const { return *m_live; }
    UsageController& usage() const { return *m_usage; }
    budget::BudgetWatcher& budgetWatcher() const { return *m_budget; }
    /// What the metrics endpoint tells now.
    MetricsSnapshot metricsSnapshot() const;
    /// Why the metrics endpoint does not serve although switched on ("" when it serves or is off).
    QString metricsFailure() const;

private:
    QtHost& m_host;
    std::unique_ptr<PreferencesStore> m_preferences;
    std::unique_ptr<JsonHistoryStore> m_historyStore;
    std::unique_ptr<HistoryController> m_history;
    DesktopMeter* m_meter = nullptr;
    std::unique_ptr<UpdateChecker> m_updates;
    std::unique_ptr<SettingsController> m_settings;
    std::unique_ptr<SpeedTestController> m_speedTest;
    std::unique_ptr<LiveController> m_live;
    std::unique_ptr<UsageController> m_usage;
    std::unique_ptr<DesktopNotifier> m_notifier;
    std::unique_ptr<budget::BudgetWatcher> m_budget;
    std::unique_ptr<MetricsServer> m_metrics;
    MetricsSettings m_metricsServing; ///< what the endpoint was last set to serve
    /// Listens where the settings say, or stops (switched off, or where it cannot).
    void applyMetricsSettings();
};
