#pragma once

#include <QPointer>
#include <QQuickWindow>

#include "features/speedtest/test_server_option.h"

#include <memory>
#include <optional>

class DesktopNotifier;
class HistoryController;
class LiveController;
class UsageController;
class SettingsPage;
class UpdateSection;
class DesktopSettingsPort;
class ShellActions;
class SupportController;
class SpeedTestPage;
class HistoryPage;
class DesktopSupportPort;
class DesktopMeter;
class PreferencesStore;
class QQmlApplicationEngine;
class QtHost;
class SettingsController;
class SpeedTestController;
class ThemeModel;
class UpdateChecker;
namespace budget {
class BudgetWatcher;
}

/// The root of the view tree: the controllers the window shows (settings, speed test, live, the
/// shell's actions, the theme), made once and kept for the life of the process, and the window
/// with its QML engine, built when it is shown and released when it hides into the tray. A speed
/// test, the live figures and the page the user was on live in the controllers, so a window built
/// again shows them as they are. The history controller and the update checker are made at
/// start-up and only lent to it.
class RootView
{
public:
    /// `testServer`: where this session's speed tests go (none: the speed-test service).
    RootView(PreferencesStore& preferences, HistoryController& history, DesktopMeter& meter, UpdateChecker& updates,
             QtHost& host, std::optional<TestServerOption> testServer = std::nullopt);
    ~RootView();
    RootView(const RootView&) = delete;
    RootView& operator=(const RootView&) = delete;

    /// Builds the window over the controllers, or hands back the one that exists; none when it
    /// could not be built (the log says so).
    QQuickWindow* openWindow();
    /// Lets the window, its QML engine and scene graph go once the event loop is back, and hands
    /// the freed memory back to the system.
    void releaseWindow();

    QQuickWindow* window() const { return m_window; }
    ShellActions* actions() const { return m_actions.get(); }

private:
    HistoryController& m_history;
    UpdateChecker& m_updates;
    std::unique_ptr<SettingsController> m_settings;
    std::unique_ptr<SpeedTestController> m_speedTest;
    std::unique_ptr<LiveController> m_live;
    std::unique_ptr<UsageController> m_usage;
    std::unique_ptr<DesktopSettingsPort> m_settingsPort;
    std::unique_ptr<SettingsPage> m_settingsPage;
    std::unique_ptr<UpdateSection> m_updateSection;
    std::unique_ptr<DesktopSupportPort> m_supportPort;
    std::unique_ptr<SupportController> m_support;
    std::unique_ptr<SpeedTestPage> m_speedTestPage;
    std::unique_ptr<HistoryPage> m_historyPage;
    std::unique_ptr<ShellActions> m_actions;
    std::unique_ptr<ThemeModel> m_theme;
    std::unique_ptr<DesktopNotifier> m_notifier;
    std::unique_ptr<budget::BudgetWatcher> m_budget;
    std::unique_ptr<QQmlApplicationEngine> m_engine; // last: the views go before what they show
    QPointer<QQuickWindow> m_window;
};
