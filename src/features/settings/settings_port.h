#pragma once

#include "desktop/network_usage_store.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

/// What the settings page asks of the rest of the program beyond the preferences: the meter's
/// start-at-login entry and tray, the stored usage and the test history. The root view
/// implements it over the desktop meter and the history; tests use a fake.
class SettingsPort
{
public:
    virtual ~SettingsPort() = default;
    virtual bool launchAtLogin() const = 0;
    /// Writes or removes the start-at-login entry; answers whether it exists afterwards.
    virtual QCoro::Task<bool> setLaunchAtLogin(bool enabled) = 0;
    virtual bool trayShown() const = 0;
    virtual QCoro::Task<void> clearHistory() = 0;
    virtual QCoro::Task<void> clearUsage() = 0;
    /// Re-reads today's usage for the live page.
    virtual void refreshUsage() = 0;
    /// Every known network with its traffic this calendar month, largest first.
    virtual QList<NetworkTotal> networksThisMonth() const = 0;
    /// Drops a network's own figures (the days' totals stay).
    virtual QCoro::Task<void> forgetNetwork(QString networkId) = 0;
    /// Merges one network's entry into another's: a token for `undoMerge`, 0 when it did not.
    virtual QCoro::Task<quint64> mergeNetwork(QString fromId, QString intoId) = 0;
    /// Undoes the merge of `token`; false when it is not the last, or cannot be undone any more.
    virtual QCoro::Task<bool> undoMerge(quint64 token) = 0;
    /// Why the metrics endpoint does not serve although switched on ("" when it serves or is
    /// off). The process reacts to a settings change before any page does, so after a change
    /// this already tells how it went.
    virtual QString metricsFailure() const = 0;
};
