#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

/// The kind of an interface's link.
enum class LinkKind { wifi, ethernet, mobile, vpn, other };

/// The network-type text of a kind: "wifi", "ethernet", "mobile", "vpn" or "other".
QString netName(LinkKind kind);

/// One interface's cumulative byte counters, as the kernel reports them.
struct IfCounters {
    QString name;
    LinkKind kind = LinkKind::other;
    qint64 rx = 0;
    qint64 tx = 0;

    /// "IfCounters(eth0, ethernet, rx: 1, tx: 2)", for diagnostics.
    QString toString() const;
    bool operator==(const IfCounters&) const = default;
};

/// One read of every counted interface, with the interface of the default route.
struct NetSnapshot {
    QList<IfCounters> interfaces;
    /// The network-type text of the default-route interface, or "none" without a default route.
    QString networkType = QStringLiteral("none");
    std::optional<QString> defaultInterface;
};

/// Reads the interfaces' byte counters from sysfs and the default route from the routing table.
///
/// What an interface is (its kind, whether a device is behind it) takes several file probes and
/// does not change while it exists, so it is worked out once per interface and kept until the
/// interface disappears or comes back under a new ifindex. A steady read costs three small file
/// reads per interface plus the routing table.
///
/// Physical interfaces are counted; only where there are none (containers, virtual machines) are
/// virtual ones counted instead, since tunnel traffic also crosses a physical link. A PPP link
/// has no device behind it either, but a modem's (over a serial line, USB or Bluetooth) carries
/// traffic no other interface sees: it is counted beside the physical ones, as mobile data. One
/// over PPPoE is not (the Ethernet link below it carries its bytes). Container and bridge
/// interfaces are never counted.
class LinuxNetReader
{
public:
    explicit LinuxNetReader(const QString& sysfsDir = QStringLiteral("/sys/class/net"),
                            const QString& routePath = QStringLiteral("/proc/net/route"),
                            const QString& pppoePath = QStringLiteral("/proc/net/pppoe"));
    ~LinuxNetReader();
    LinuxNetReader(const LinuxNetReader&) = delete;
    LinuxNetReader& operator=(const LinuxNetReader&) = delete;

    /// One snapshot. A missing sysfs folder gives no interfaces; a folder that cannot be listed
    /// throws std::system_error.
    NetSnapshot read();
    /// The interface of the up default route with the lowest metric (the first on ties), or none.
    std::optional<QString> defaultRouteInterface() const;

    /// A file read again and again from its start through one descriptor kept open: sysfs and
    /// procfs produce fresh content on every read from offset 0, so a steady read costs one
    /// system call instead of three. A failed read (the interface went away) reopens it once.
    class KeptFile
    {
    public:
        KeptFile() = default;
        explicit KeptFile(std::string path) : m_path(std::move(path)) {}
        ~KeptFile();
        KeptFile(KeptFile&& other) noexcept;
        KeptFile& operator=(KeptFile&& other) noexcept;

        /// The trimmed decimal number in the file, or none.
        std::optional<qint64> number();
        /// The whole file, valid until the next read; none when it cannot be read.
        std::optional<std::string_view> text();

    private:
        /// Reads from the start, reopening the file once when the kept descriptor fails.
        bool readInto(char* buffer, size_t size, ssize_t& got);
        bool readAt(char* buffer, size_t size, size_t offset, ssize_t& got);
        void close();

        std::string m_path;
        int m_fd = -1;
        std::string m_buffer;
    };

private:
    struct Facts {
        std::optional<qint64> index;
        LinkKind kind = LinkKind::other;
        bool physical = false;
        bool countable = true; ///< not a container or bridge interface
        bool ownTraffic = false; ///< no device behind it, yet its bytes cross no other link (a modem's PPP)
        QString name;
        KeptFile rx;
        KeptFile tx;
        KeptFile ifindex;
        quint64 seen = 0;
    };
    void learn(Facts& facts, const std::string& base, const char* name, std::optional<qint64> index) const;

    /// Whether PPPoE has a session up (then a PPP link rides on an Ethernet one).
    bool pppoeSessionUp() const;

    std::string m_sysfsDir;
    mutable KeptFile m_route;
    std::string m_pppoePath;
    void* m_dir = nullptr; // DIR*, kept open and rewound for every read
    quint64 m_generation = 0;
    std::unordered_map<std::string, Facts> m_cache;
};
