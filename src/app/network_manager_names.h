#pragma once

#include "desktop/network_names.h"

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

/// Names the networks from NetworkManager on the system bus: each interface's network is the
/// active connection of the device behind it (its UUID as the identity, its name — a Wi‑Fi
/// network's SSID — and its type). It reads them once, and again only when NetworkManager says
/// something changed (active connections, a device's active connection, a renamed connection,
/// NetworkManager starting or stopping), so the meter's question costs a hash lookup. Without a
/// system bus or NetworkManager it knows no network, and the meter counts by interface.
class NetworkManagerNames : public QObject, public NetworkNames
{
    Q_OBJECT
public:
    explicit NetworkManagerNames(QDBusConnection bus, QObject* parent = nullptr);

    std::optional<KnownNetwork> networkOn(const QString& interface) const override;
    /// The network type text of a NetworkManager connection type ("802-11-wireless" is "wifi").
    static QString typeOf(const QString& connectionType);

Q_SIGNALS:
    /// What the interfaces are on was read again (whether or not it changed).
    void refreshed();

private Q_SLOTS:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void connectionUpdated();

private:
    void scheduleRefresh();
    QCoro::Task<void> refresh();
    /// Reads on `bus` alone (never this object, which may go while the read waits).
    static QCoro::Task<QHash<QString, KnownNetwork>> readNetworks(QDBusConnection bus);

    QDBusConnection m_bus;
    QHash<QString, KnownNetwork> m_byInterface;
    bool m_refreshing = false;
    bool m_again = false;
};
