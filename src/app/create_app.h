#pragma once

#include <QPointer>
#include <QQuickWindow>

#include <memory>

class HistoryController;
class LiveController;
class ShellActions;
class DesktopMeter;
class PreferencesStore;
class QQmlApplicationEngine;
class QtHost;
class SettingsController;
class SpeedTestController;
class ThemeModel;
class UpdateChecker;

/// The root of the view tree: the window and what lives as long as it does — the settings,
/// speed-test and live controllers, the shell's actions and the theme. The history controller and the update checker
/// are made at start-up and only lent to it.
class RootView
{
public:
    RootView();
    ~RootView();
    RootView(const RootView&) = delete;
    RootView& operator=(const RootView&) = delete;

    /// None when the window could not be built (the log says so).
    QQuickWindow* window() const { return m_window; }
    ShellActions* actions() const { return m_actions.get(); }

private:
    friend std::unique_ptr<RootView> createApp(PreferencesStore&, HistoryController&, DesktopMeter&, UpdateChecker&,
                                               QtHost&);
    std::unique_ptr<SettingsController> m_settings;
    std::unique_ptr<SpeedTestController> m_speedTest;
    std::unique_ptr<LiveController> m_live;
    std::unique_ptr<ShellActions> m_actions;
    std::unique_ptr<ThemeModel> m_theme;
    std::unique_ptr<QQmlApplicationEngine> m_engine; // last: the views go before what they show
    QPointer<QQuickWindow> m_window;
};

/// Builds the root view with the controllers in their order (settings, history, speed test,
/// live, update checker) and the theme, which follows the settings and the desktop.
std::unique_ptr<RootView> createApp(PreferencesStore& preferences, HistoryController& history, DesktopMeter& meter,
                                    UpdateChecker& updates, QtHost& host);
