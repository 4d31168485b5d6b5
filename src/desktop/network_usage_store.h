#pragma once

#include "core/clock.h"
#include "desktop/serial_file_writer.h"
#include "desktop/usage_store.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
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
    /// What makes it the same network under another connection profile ("wifi:" and the SSID's
    /// bytes in hex and the key management; "usb:" and a tethered phone's vendor, product and
    /// serial number), or "" when nothing does.
    QString identity = {};
    /// The other ids it was counted under (profiles of the same identity, entries merged into it).
    QStringList aliases = {};
    /// Its link carries what other devices exchange through this machine (a hotspot, a
    /// connection shared): told by whoever names it now, never stored.
    bool shared = false;
    bool operator==(const KnownNetwork&) const = default;
};

/// Where a network's bytes go: to one side of the day's totals, or to none (what a shared link
/// carries for other devices, which the upstream link also carries).
enum class CountedAs { wifiEthernet, mobile, shared };

/// Whether a network's traffic counts as mobile data: by the link's own rule (a mobile link, or
/// a metered connection), always (a phone's hotspot), or never.
enum class CountsAsMobile { automatic, always, never };

/// One network's traffic on one local calendar day, in bytes.
struct NetworkDayUsage {
    QString day; ///< "yyyy-MM-dd"
    QString network; ///< the network's id
    qint64 rx = 0;
    qint64 tx = 0;
    qint64 mobileRx = 0; ///< the part of `rx` counted as mobile data
    qint64 mobileTx = 0;
    bool operator==(const NetworkDayUsage&) const = default;
};

/// One network's traffic over a span of days, in bytes.
struct NetworkTotal {
    KnownNetwork network;
    qint64 rx = 0;
    qint64 tx = 0;
    /// What its link carried for other devices (not in `rx`, `tx` or the days' totals).
    qint64 sharedRx = 0;
    qint64 sharedTx = 0;
    qint64 total() const;
    bool operator==(const NetworkTotal&) const = default;
};

/// Each day's traffic per network, kept in "usage-networks.json" beside "usage.json" (whose
/// format stays as it is), with the networks it names: compact JSON,
///   {"networks":[{"id":…,"name":…,"type":…,"first":…,"last":…[,"mobileLink":true]
///                 [,"identity":…][,"aliases":[…]]},…],
///    "days":{"2026-12-17":[index,rx,tx,index,rx,tx,…],…},
///    "mobile":{…},"shared":{…}}
/// where each index points into "networks" (a network's id may be long; a day names it by
/// position). "days" holds what each network counted, "mobile" the part of it counted as mobile
/// data (so a network's days keep the side they were counted on, as the usage file's do), and
/// "shared" what a shared link carried for other devices, counted nowhere else. A file from
/// before "mobile" was kept has its sides told once by the meter (`assignSides`). Members it does
/// not know are left out when it writes the file again. Damage is handled as the usage store
/// handles it: set aside (the window process) or only reported (a reader beside it), and the
/// store starts empty. UI-thread object.
class NetworkUsageStore
{
public:
    static constexpr char kFileName[] = "usage-networks.json";
    using OnDamage = DesktopUsageStore::OnDamage;

    explicit NetworkUsageStore(const QString& filePath, OnDamage onDamage = OnDamage::setAside,
                               const Clock& clock = systemClock());

    /// The network `seen` is known as: the same with the id of the entry that holds its id (its
    /// own, or as an alias) or, failing that, its identity (then its id becomes that entry's
    /// alias); else `seen` itself, which is new.
    KnownNetwork resolve(const KnownNetwork& seen);
    /// Counts bytes for a network on a day on `side`, and notes the network (as `resolve` finds
    /// it) as seen that day under its name, type, link rule and identity of now (a renamed
    /// connection keeps its figures: the id is what counts).
    void add(const QString& day, const KnownNetwork& network, qint64 rx, qint64 tx,
             CountedAs side = CountedAs::wifiEthernet);
    /// The known networks, in the order they were first counted.
    QList<KnownNetwork> networks() const;
    std::optional<KnownNetwork> network(const QString& id) const;
    /// Every network's traffic from `from` to `to` inclusive, by day ascending; a network without
    /// traffic on a day is left out of it.
    QList<NetworkDayUsage> range(const QString& from, const QString& to) const;
    /// The days from `from` to `to` of the networks in `ids` (or their aliases), ascending, as
    /// usage records, each byte on the side it was counted on; days none of them was used on are
    /// left out.
    QList<DailyUsage> days(const QSet<QString>& ids, const QString& from, const QString& to) const;
    /// Each network's traffic from `from` to `to` inclusive, largest first (ties in the order the
    /// networks were first counted); networks without traffic then only when `withIdle`.
    QList<NetworkTotal> totals(const QString& from, const QString& to, bool withIdle = false) const;
    /// Whether the file came from before the sides were kept: then `assignSides` tells them.
    bool sidesUnknown() const { return m_sidesUnknown; }
    /// Puts each network's day, as a whole, on the mobile side when `mobile` says so of it.
    void assignSides(const std::function<bool(const QString& day, const KnownNetwork&)>& mobile);
    /// Drops a network and its figures (the days' totals in the usage store stay as they are).
    void forget(const QString& id);
    /// Moves every figure of the network `fromId` to `into` (as it is called now), then drops
    /// `fromId`; nothing happens when `fromId` is unknown or is `into`.
    void mergeInto(const QString& fromId, const KnownNetwork& into);

    /// What `merge` did, for `unmerge`.
    struct Merged {
        KnownNetwork from;  ///< the entry merged, as it was
        int fromIndex = 0;  ///< where it was in the list
        QString into;       ///< the surviving entry's id
        KnownNetwork intoBefore; ///< the surviving entry as it was
        QString intoLastAfter;   ///< its last day right after the merge
        struct Moved {
            CountedAs side;
            QString day;
            qint64 rx;
            qint64 tx;
        };
        std::vector<Moved> moved;
    };
    /// The user's merge: the network `fromId` is `intoId` from now on. Its figures are added to
    /// `intoId`'s, its ids become aliases of it (so its traffic lands there), and it is dropped.
    /// None when either is unknown or both are one entry.
    std::optional<Merged> merge(const QString& fromId, const QString& intoId);
    /// Undoes a merge: the merged entry comes back with its figures, taken off the survivor's
    /// (what the survivor counted since stays its own). False when the survivor is gone.
    bool unmerge(const Merged& merged);
    /// Drops the figures of every day `keep` refuses (what shared links carried then too); how
    /// many days of counted figures went.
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
    using DayCounts = std::map<QString, std::vector<Count>>;

    void load(OnDamage onDamage, const Clock& clock);
    /// The entry of `network` (by id, alias or identity), made when there is none.
    int indexOf(const KnownNetwork& network);
    /// Holds nothing, as an empty file.
    void reset();
    /// Builds the lookups of ids, aliases and identities from m_networks.
    void reindex();
    /// The days a count on `side` goes to.
    std::array<DayCounts*, 2> mapsOf(CountedAs side);
    /// Adds a count on `side` (a mobile one also to the network's day; a shared one only apart).
    void countOn(CountedAs side, const QString& day, int network, qint64 rx, qint64 tx);
    void uncountOn(CountedAs side, const QString& day, int network, qint64 rx, qint64 tx);
    static void appendDays(QByteArray& out, const DayCounts& days);
    static void addCount(DayCounts& days, const QString& day, int network, qint64 rx, qint64 tx);
    /// Takes up to `rx`, `tx` off a network's count of a day (the count goes when it is empty).
    static void takeCount(DayCounts& days, const QString& day, int network, qint64 rx, qint64 tx);
    /// Every count of a network, by side.
    std::vector<Merged::Moved> countsOfNetwork(int network) const;
    /// The part of a count in `days` counted as mobile (held in m_mobile).
    const Count* mobilePart(const QString& day, int network) const;

    std::vector<KnownNetwork> m_networks;
    QHash<QString, int> m_index;      ///< ids and aliases
    QHash<QString, int> m_byIdentity; ///< the first entry of each identity
    DayCounts m_days;   ///< what each network counted, on either side
    DayCounts m_mobile; ///< the part of m_days counted as mobile data
    DayCounts m_shared; ///< what a shared link carried for others, counted nowhere else
    bool m_sidesUnknown = false;
    QString m_loadError;
    SerialFileWriter m_writer;
};
