// What the window asks of the desktop meter.
#include "core/app_config.h"
#include "core/format.h"
#include "desktop/desktop_meter.h"

#include <QSysInfo>

QCoro::Task<bool> DesktopMeter::startMeter()
{
    m_enabled = true;
    co_await applyEnabled();
    co_return true;
}

QCoro::Task<void> DesktopMeter::stopMeter()
{
    m_enabled = false;
    co_await applyEnabled();
}

QCoro::Task<void> DesktopMeter::setConfig(TrayConfig config)
{
    m_unitBits = config.unitBits;
    m_iconMode = config.iconMode;
    m_tray.forgetLabel();
    if (m_enabled)
        co_await refreshTrayText();
}

DailyUsage DesktopMeter::today() const
{
    return m_usage.day(DesktopUsageStore::today(m_clock));
}

DailyUsage DesktopMeter::usageTotal() const
{
    return m_usage.sumOfAllDays();
}

QList<DailyUsage> DesktopMeter::usage(QDate from, QDate to) const
{
    return m_usage.range(dayKey(from), dayKey(to));
}

QCoro::Task<DesktopMeter::Imported> DesktopMeter::importEarlierDays(QList<DailyUsage> days)
{
    Imported imported;
    imported.added = m_usage.addEarlierDays(days);
    imported.saved = co_await m_usage.save();
    m_log.add(QStringLiteral("Imported %1 earlier day(s), skipped %2").arg(imported.added.days).arg(imported.added.skipped));
    if (!imported.saved)
        m_log.add(QStringLiteral("Saving the imported days failed: ") + imported.saved.error);
    co_return imported;
}

QCoro::Task<void> DesktopMeter::clearUsage()
{
    m_usage.clear();
    m_networkUsage.clear();
    m_lastMerge.reset();
    co_await flush();
    m_tray.forgetMenu();
}

QCoro::Task<void> DesktopMeter::forgetNetwork(QString networkId)
{
    m_lastMerge.reset(); // its figures may be what a merge would take back
    m_networkUsage.forget(networkId);
    co_await flush();
}

QCoro::Task<quint64> DesktopMeter::mergeNetwork(QString fromId, QString intoId)
{
    std::optional<NetworkUsageStore::Merged> merged = m_networkUsage.merge(fromId, intoId);
    if (!merged)
        co_return quint64(0);
    // A placeholder merged by hand is no longer one to move when its link is named.
    if (fromId.startsWith(u"interface:"))
        m_newPlaceholders.remove(fromId.mid(10));
    m_log.add(QStringLiteral("Networks merged: %1 count(s) of figures moved").arg(merged->moved.size()));
    m_lastMerge = std::move(merged);
    const quint64 token = ++m_merges;
    co_await flush();
    co_return token;
}

QCoro::Task<bool> DesktopMeter::undoMerge(quint64 token)
{
    if (token != m_merges || !m_lastMerge)
        co_return false;
    const std::optional<NetworkUsageStore::Merged> merged = std::exchange(m_lastMerge, std::nullopt);
    if (!m_networkUsage.unmerge(*merged)) {
        m_log.add(QStringLiteral("Merge not undone: the network it went into is gone"));
        co_return false;
    }
    co_await flush();
    co_return true;
}

QList<NetworkTotal> DesktopMeter::networkTotals(QDate from, QDate to, bool withIdle) const
{
    return m_networkUsage.totals(dayKey(from), dayKey(to), withIdle);
}

QList<DailyUsage> DesktopMeter::networkUsage(const QString& networkId, QDate from, QDate to) const
{
    return m_networkUsage.days({networkId}, dayKey(from), dayKey(to));
}

QList<UsageExportRow> DesktopMeter::usageByNetwork(QDate from, QDate to, const QString& networkId) const
{
    const QString first = dayKey(from);
    const QString last = dayKey(to);
    std::optional<QSet<QString>> only;
    if (!networkId.isEmpty()) // an alias names the entry it went to
        only = QSet<QString>{m_networkUsage.network(networkId).value_or(KnownNetwork{networkId}).id};
    return usageByDayAndNetwork(m_usage.range(first, last), m_networkUsage, first, last, only);
}

QCoro::Task<bool> DesktopMeter::setLaunchAtLogin(bool enabled)
{
    m_launchAtLogin = co_await m_integration.setLaunchAtLogin(enabled);
    m_tray.forgetMenu();
    if (m_enabled)
        co_await refreshTrayMenu();
    co_return m_launchAtLogin;
}

DeviceInfo DesktopMeter::deviceInfo() const
{
    return {QStringLiteral("Linux ") + QSysInfo::prettyProductName(), appconfig::version(), appconfig::buildNumber(),
            m_enabled, m_integration.launchAtLogin()};
}

bool DesktopMeter::hasMobileData()
{
    if (!m_hasMobileData)
        m_hasMobileData = m_metered || sawMobileInterface();
    return *m_hasMobileData;
}
