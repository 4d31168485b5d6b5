#pragma once

#include "features/settings/settings_page.h"

class DesktopMeter;
class HistoryController;
class LiveController;

/// The settings page's port over the desktop meter, the history and the live page.
class DesktopSettingsPort : public SettingsPort
{
public:
    DesktopSettingsPort(DesktopMeter& meter, HistoryController& history, LiveController& live)
        : m_meter(meter), m_history(history), m_live(live)
    {
    }

    bool launchAtLogin() const override;
    QCoro::Task<bool> setLaunchAtLogin(bool enabled) override;
    bool trayShown() const override;
    QCoro::Task<void> clearHistory() override;
    QCoro::Task<void> clearUsage() override;
    void refreshUsage() override;
    QList<NetworkTotal> networksThisMonth() const override;
    QCoro::Task<void> forgetNetwork(QString networkId) override;

private:
    DesktopMeter& m_meter;
    HistoryController& m_history;
    LiveController& m_live;
};
