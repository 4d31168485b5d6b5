#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

/// What one fake interface has under /sys/class/net/<name>.
struct FakeInterface {
    QString name;
    std::optional<qint64> ifindex = 2;
    std::optional<qint64> rx = 1000;
    std::optional<qint64> tx = 500;
    bool device = true;
    bool wireless = false;
    bool phy80211 = false;
    std::optional<QString> uevent = std::nullopt;
    std::optional<QString> type = QStringLiteral("1");
};

/// A fake sysfs interface folder and routing table in a temporary folder.
class FakeSysfs
{
public:
    FakeSysfs();

    QString netDir() const { return m_dir.filePath(QStringLiteral("net")); }
    QString routePath() const { return m_dir.filePath(QStringLiteral("route")); }
    /// PPPoE's table of sessions (absent until `setPppoeSessions`, as without PPPoE in the kernel).
    QString pppoePath() const { return m_dir.filePath(QStringLiteral("pppoe")); }

    void add(const FakeInterface& interface);
    void remove(const QString& name);
    void setCounters(const QString& name, qint64 rx, qint64 tx);
    void setIfindex(const QString& name, qint64 ifindex);
    /// Writes PPPoE's table: its header, then a session over each device named.
    void setPppoeSessions(const QStringList& devices);
    /// Writes the routing table: the header line, then `lines` as given.
    void setRoutes(const QStringList& lines);
    /// A routing-table line: interface, destination, flags (hex), metric and mask.
    static QString route(const QString& interface, const QString& destination, const QString& flags, int metric,
                         const QString& mask = QStringLiteral("00000000"));

private:
    QTemporaryDir m_dir;
};
