#pragma once

#include "desktop/network_names.h"

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <optional>

/// Names the networks from NetworkManager on the system bus: each interface's network is the
/// device's own active connection (its UUID as the id, its name — a Wi‑Fi network's SSID — and
/// its type); a VPN connection, which lists the device it runs over, never names it. From the
/// connection's settings (never its secrets) it tells what makes the network the same under
/// another profile (a Wi‑Fi network's SSID and key management; a tethered phone's USB vendor,
/// product and serial number, from sysfs) and whether the link is shared with other devices (a
/// hotspot, or IPv4 or IPv6 "shared"). It
/// reads them once, and again only when NetworkManager says something changed (active
/// connections, a device's active connection, a renamed connection, NetworkManager starting or
/// stopping), so the meter's question costs a hash lookup. A read that fails (NetworkManager too
/// slow to answer, as right after a resume) keeps the last good answer and is tried again, later
/// each time, until one succeeds. Without a system bus or NetworkManager it knows no network, and
/// the meter counts by interface.
class NetworkManagerNames : public QObject, public NetworkNames
{
    Q_OBJECT
public:
    struct Timing {
        int callTimeoutMs = 5000; ///< how long one call may take
        int firstRetryMs = 1000;  ///< after a failed read; doubled after each further one
        int longestRetryMs = 60000;
    };

    explicit NetworkManagerNames(QDBusConnection bus, QObject* parent = nullptr);
    /// `classNet` is where the interfaces are in sysfs.
    NetworkManagerNames(QDBusConnection bus, Timing timing,
                        QString classNet = QStringLiteral("/sys/class/net"), QObject* parent = nullptr);

    std::optional<KnownNetwork> networkOn(const QString& interface) const override;
    /// While NetworkManager runs, it drives every modem (and names its PPP link), so a PPP link it
    /// names not is a VPN's (PPTP, L2TP, SSTP and the like run over pppd), whose bytes also cross
    /// the link below.
    bool isTunnel(const QString& interface) const override;
    /// The network type text of a NetworkManager connection type ("802-11-wireless" is "wifi").
    static QString typeOf(const QString& connectionType);

    /// Reads again now (and once more after a read in progress).
    void scheduleRefresh();

Q_SIGNALS:
    /// What the interfaces are on was read again (whether or not it changed).
    void refreshed();
    /// A read failed; the last good answer stays, and it is tried again.
    void readFailed();

private Q_SLOTS:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void connectionUpdated();

private:
    using Networks = QHash<QString, KnownNetwork>;
    struct Read {
        Networks byInterface;
        bool running = false; ///< NetworkManager answered: it runs
    };
    QCoro::Task<void> refresh();
    /// Reads on `bus` alone (never this object, which may go while the read waits); none when
    /// the read failed.
    static QCoro::Task<std::optional<Read>> readNetworks(QDBusConnection bus, int timeoutMs, QString classNet);

    QDBusConnection m_bus;
    Timing m_timing;
    QString m_classNet;
    Networks m_byInterface;
    bool m_running = false;
    mutable QHash<QString, bool> m_pppLinks; ///< whether an interface is a PPP link, as read since the last refresh
    QTimer m_retry;
    int m_failures = 0; ///< reads failed in a row
    bool m_refreshing = false;
    bool m_again = false;
};
