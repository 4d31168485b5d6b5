#pragma once

#include "features/settings/settings_page.h"

class DesktopMeter;
class HistoryController;
class LiveController;

/// The settings page's port over the desktop meter, the history and the live page.
class DesktopSettingsPort : public SettingsPort
{
public:
    DesktopSettingsPort(DesktopMeter& meter, HistoryController& history, LiveController& live,
                        std::function<QString()> metricsFailure)
        : m_meter(meter), m_history(history), m_live(live), m_metricsFailure(std::move(metricsFailure))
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
    QCoro::Task<quint64> mergeNetwork(QString fromId, QString intoId) override;
    QCoro::Task<bool> undoMerge(quint64 token) override;
    QString metricsFailure() const override { return m_metricsFailure(); }

private:
    DesktopMeter& m_meter;
    HistoryController& m_history;
    LiveController& m_live;
    std::function<QString()> m_metricsFailure;
};
