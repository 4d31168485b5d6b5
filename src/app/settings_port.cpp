#include "app/settings_port.h"

#include "desktop/desktop_meter.h"
#include "features/history/history_controller.h"
#include "features/live/live_controller.h"

bool DesktopSettingsPort::launchAtLogin() const
{
    return m_meter.launchAtLogin();
}

QCoro::Task<bool> DesktopSettingsPort::setLaunchAtLogin(bool enabled)
{
    return m_meter.setLaunchAtLogin(enabled);
}

bool DesktopSettingsPort::trayShown() const
{
    return m_meter.trayAvailable();
}

QCoro::Task<void> DesktopSettingsPort::clearHistory()
{
    return m_history.clear();
}

QCoro::Task<void> DesktopSettingsPort::clearUsage()
{
    return m_meter.clearUsage();
}

void DesktopSettingsPort::refreshUsage()
{
    m_live.refresh();
}

QList<NetworkTotal> DesktopSettingsPort::networksThisMonth() const
{
    const QDate today = QDate::currentDate();
    return m_meter.networkTotals(QDate(today.year(), today.month(), 1), today, true);
}

QCoro::Task<void> DesktopSettingsPort::forgetNetwork(QString networkId)
{
    return m_meter.forgetNetwork(std::move(networkId));
}

QCoro::Task<quint64> DesktopSettingsPort::mergeNetwork(QString fromId, QString intoId)
{
    return m_meter.mergeNetwork(std::move(fromId), std::move(intoId));
}

QCoro::Task<bool> DesktopSettingsPort::undoMerge(quint64 token)
{
    return m_meter.undoMerge(token);
}
