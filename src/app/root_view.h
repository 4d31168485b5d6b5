#pragma once

#include <QPointer>
#include <QQuickWindow>

#include <memory>

class AppServices;
class DesktopSettingsPort;
class DesktopSupportPort;
class HistoryPage;
class QQmlApplicationEngine;
class SettingsPage;
class ShellActions;
class SpeedTestPage;
class SupportController;
class ThemeModel;
class UpdateSection;

/// The root of the view tree: the page objects the window shows over the process's services
/// (the settings, update, support, speed-test and history pages, the shell's actions, the
/// theme), and the window with its QML engine, built when it is shown and released when it
/// hides into the tray. A speed test, the live figures and the page the user was on live in the
/// services, so a window built again shows them as they are. Nothing that must run while the
/// window is closed is made here.
class RootView
{
public:
    explicit RootView(AppServices& services);
    ~RootView();
    RootView(const RootView&) = delete;
    RootView& operator=(const RootView&) = delete;

    /// Builds the window over the controllers, or hands back the one that exists; none when it
    /// could not be built (the log says so).
    QQuickWindow* openWindow();
    /// Lets the window, its QML engine and scene graph go once the event loop is back, and hands
    /// the freed memory back to the system. What the pages held for the window (a question
    /// waiting for an answer, a draft to open) goes with it.
    void releaseWindow();

    QQuickWindow* window() const { return m_window; }
    ShellActions* actions() const { return m_actions.get(); }

private:
    AppServices& m_services;
    std::unique_ptr<DesktopSettingsPort> m_settingsPort;
    std::unique_ptr<SettingsPage> m_settingsPage;
    std::unique_ptr<UpdateSection> m_updateSection;
    std::unique_ptr<DesktopSupportPort> m_supportPort;
    std::unique_ptr<SupportController> m_support;
    std::unique_ptr<SpeedTestPage> m_speedTestPage;
    std::unique_ptr<HistoryPage> m_historyPage;
    std::unique_ptr<ShellActions> m_actions;
    std::unique_ptr<ThemeModel> m_theme;
    std::unique_ptr<QQmlApplicationEngine> m_engine; // last: the views go before what they show
    QPointer<QQuickWindow> m_window;
};
