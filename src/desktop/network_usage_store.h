#pragma once

#include "core/clock.h"
#include "desktop/serial_file_writer.h"
#include "desktop/usage_store.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

/// A network the meter counted traffic over.
struct KnownNetwork {
    /// NetworkManager's connection UUID, or "interface:" and the interface's name without it.
    QString id = {};
    QString name = {}; ///< the connection's name (a Wi‑Fi network's SSID) or the interface's; may be ""
    QString type = {}; ///< "wifi", "ethernet", "mobile" or "other"
    QString firstSeen = {}; ///< "yyyy-MM-dd"
    QString lastSeen = {};  ///< "yyyy-MM-dd"
    /// Its link counted as mobile data by its own rule when last used (a mobile link, or a
    /// metered connection): what "automatic" means for it.
    bool mobileLink = false;
    bool operator==(const KnownNetwork&) const = default;
};

/// Whether a network's traffic counts as mobile data: by the link's own rule (a mobile link, or
/// a metered connection), always (a phone's hotspot), or never.
enum class CountsAsMobile { automatic, always, never };

/// One network's traffic on one local calendar day, in bytes.
struct NetworkDayUsage {
    QString day; ///< "yyyy-MM-dd"
    QString network; ///< the network's id
    qint64 rx = 0;
    qint64 tx = 0;
    bool operator==(const NetworkDayUsage&) const = default;
};

/// One network's traffic over a span of days, in bytes.
struct NetworkTotal {
    KnownNetwork network;
    qint64 rx = 0;
    qint64 tx = 0;
    qint64 total() const;
    bool operator==(const NetworkTotal&) const = default;
};

/// Each day's traffic per network, kept in "usage-networks.json" beside "usage.json" (whose
/// format stays as it is), with the networks it names: compact JSON,
///   {"networks":[{"id":…,"name":…,"type":…,"first":…,"last":…[,"mobileLink":true]},…],
///    "days":{"2026-12-17":[index,rx,tx,index,rx,tx,…],…}}
/// where each index points into "networks" (a network's id may be long; a day names it by
/// position). Members it does not know are left out when it writes the file again. Damage is
/// handled as the usage store handles it: set aside (the window process) or only reported (a
/// reader beside it), and the store starts empty. UI-thread object.
class NetworkUsageStore
{
public:
    static constexpr char kFileName[] = "usage-networks.json";
    using OnDamage = DesktopUsageStore::OnDamage;

    explicit NetworkUsageStore(const QString& filePath, OnDamage onDamage = OnDamage::setAside,
                               const Clock& clock = systemClock());

    /// Counts bytes for a network on a day, and notes the network as seen that day under its
    /// name, type and link rule of now (a renamed connection keeps its figures: the id is what
    /// counts).
    void add(const QString& day, const KnownNetwork& network, qint64 rx, qint64 tx);
    /// The known networks, in the order they were first counted.
    QList<KnownNetwork> networks() const;
    std::optional<KnownNetwork> network(const QString& id) const;
    /// Every network's traffic from `from` to `to` inclusive, by day ascending; a network without
    /// traffic on a day is left out of it.
    QList<NetworkDayUsage> range(const QString& from, const QString& to) const;
    /// The days from `from` to `to` of the networks in `ids`, ascending, as usage records: each
    /// network's bytes on the mobile side when `countsMobile` says so of it, else on the Wi‑Fi &
    /// Ethernet side; days none of them was used on are left out.
    QList<DailyUsage> days(const QSet<QString>& ids, const QString& from, const QString& to,
                           const std::function<bool(const KnownNetwork&)>& countsMobile) const;
    /// Each network's traffic from `from` to `to` inclusive, largest first (ties in the order the
    /// networks were first counted); networks without traffic then only when `withIdle`.
    QList<NetworkTotal> totals(const QString& from, const QString& to, bool withIdle = false) const;
    /// Drops a network and its figures (the days' totals in the usage store stay as they are).
    void forget(const QString& id);
    /// Moves every figure of the network `fromId` to `into` (as it is called now), then drops
    /// `fromId`; nothing happens when `fromId` is unknown or is `into`.
    void mergeInto(const QString& fromId, const KnownNetwork& into);
    /// Drops the figures of every day `keep` refuses; how many days went.
    int keepDays(const std::function<bool(const QString& day)>& keep);
    /// Forgets every network and day.
    void clear();
    /// As DesktopUsageStore::save.
    QCoro::Task<WriteResult> save();

    bool isDirty() const { return m_writer.isDirty(); }
    QString filePath() const { return m_writer.path(); }
    /// Why the file could not be loaded (then it counted as damaged), or empty.
    QString loadError() const { return m_loadError; }

    /// The file's text for what the store holds.
    QByteArray encode() const;

private:
    class Reader;
    struct Count {
        int network; ///< index into m_networks
        qint64 rx;
        qint64 tx;
    };

    void load(OnDamage onDamage, const Clock& clock);
    int indexOf(const KnownNetwork& network);

    std::vector<KnownNetwork> m_networks;
    QHash<QString, int> m_index;
    std::map<QString, std::vector<Count>> m_days;
    QString m_loadError;
    SerialFileWriter m_writer;
};
