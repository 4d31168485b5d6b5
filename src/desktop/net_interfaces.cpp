#include "desktop/net_interfaces.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::array<std::string_view, 10> kNeverCountedPrefixes = {"docker", "veth", "br-", "virbr",   "vnet",
                                                                    "lxc",    "lxd",  "cni", "flannel", "podman"};
constexpr std::array<std::string_view, 9> kVpnPrefixes = {"tun",      "tap",    "wg",    "tailscale", "zt",
                                                          "nordlynx", "proton", "ipsec", "vti"};

bool startsWithAny(std::string_view name, const auto& prefixes)
{
    for (std::string_view prefix : prefixes) {
        if (name.starts_with(prefix))
            return true;
    }
    return false;
}

/// The whole content of a small file, or none when it cannot be read.
std::optional<std::string> readText(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        text.append(buffer, size_t(got));
    }
    ::close(fd);
    return text;
}

std::string_view trimmed(std::string_view text)
{
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<qint64> parseDecimal(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Counters, indexes and metrics are never negative: "-3" is a damaged file, not a number.
    if (!text.empty() && text.front() == '-')
        return std::nullopt;
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool existsNoFollow(const std::string& path)
{
    struct stat status {
    };
    return ::lstat(path.c_str(), &status) == 0;
}

bool isDirectory(const std::string& path)
{
    struct stat status {
    };
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

/// The first eight white-space separated fields of a line, and how many there are.
struct Fields {
    std::array<std::string_view, 8> parts;
    size_t count = 0;
};

Fields fields(std::string_view line)
{
    Fields found;
    size_t at = 0;
    while (at < line.size() && found.count < found.parts.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        if (at > start)
            found.parts[found.count++] = line.substr(start, at - start);
    }
    return found;
}

} // namespace

QString netName(LinkKind kind)
{
    switch (kind) {
    case LinkKind::wifi:
        return QStringLiteral("wifi");
    case LinkKind::ethernet:
        return QStringLiteral("ethernet");
    case LinkKind::mobile:
        return QStringLiteral("mobile");
    case LinkKind::vpn:
        return QStringLiteral("vpn");
    case LinkKind::other:
        break;
    }
    return QStringLiteral("other");
}

QString IfCounters::toString() const
{
    return QStringLiteral("IfCounters(%1, %2, rx: %3, tx: %4)").arg(name, netName(kind)).arg(rx).arg(tx);
}

LinuxNetReader::KeptFile::~KeptFile()
{
    close();
}

LinuxNetReader::KeptFile::KeptFile(KeptFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_fd(std::exchange(other.m_fd, -1))
{
}

LinuxNetReader::KeptFile& LinuxNetReader::KeptFile::operator=(KeptFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void LinuxNetReader::KeptFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool LinuxNetReader::KeptFile::readInto(char* buffer, size_t size, ssize_t& got)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_fd < 0 && (m_fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC)) < 0)
            return false;
        if (readAt(buffer, size, 0, got))
            return true;
        close(); // the file behind the descriptor is gone: try its path once more
    }
    return false;
}

bool LinuxNetReader::KeptFile::readAt(char* buffer, size_t size, size_t offset, ssize_t& got)
{
    do {
        got = ::pread(m_fd, buffer, size, off_t(offset));
    } while (got < 0 && errno == EINTR);
    return got >= 0;
}

std::optional<qint64> LinuxNetReader::KeptFile::number()
{
    char buffer[64];
    ssize_t got = 0;
    if (!readInto(buffer, sizeof buffer, got) || got == 0 || got == sizeof buffer)
        return std::nullopt;
    return parseDecimal(std::string_view(buffer, size_t(got)));
}

std::optional<std::string_view> LinuxNetReader::KeptFile::text()
{
    if (m_buffer.empty())
        m_buffer.resize(4096);
    ssize_t got = 0;
    if (!readInto(m_buffer.data(), m_buffer.size(), got))
        return std::nullopt;
    // procfs hands out about a page per read, however much room there is: read on to the end.
    size_t filled = size_t(got);
    while (got > 0) {
        if (filled == m_buffer.size())
            m_buffer.resize(m_buffer.size() * 2);
        if (!readAt(m_buffer.data() + filled, m_buffer.size() - filled, filled, got)) {
            close();
            return std::nullopt;
        }
        filled += size_t(got);
    }
    return std::string_view(m_buffer.data(), filled);
}

LinuxNetReader::LinuxNetReader(const QString& sysfsDir, const QString& routePath, const QString& pppoePath)
    : m_sysfsDir(QFile::encodeName(sysfsDir).toStdString()), m_route(QFile::encodeName(routePath).toStdString()),
      m_pppoePath(QFile::encodeName(pppoePath).toStdString())
{
}

bool LinuxNetReader::pppoeSessionUp() const
{
    // A header line, then one line a session; no file without PPPoE in the kernel.
    const std::string table = readText(m_pppoePath).value_or(std::string());
    const size_t header = table.find('\n');
    return header != std::string::npos && !trimmed(std::string_view(table).substr(header + 1)).empty();
}

LinuxNetReader::~LinuxNetReader()
{
    if (m_dir)
        ::closedir(static_cast<DIR*>(m_dir));
}

void LinuxNetReader::learn(Facts& facts, const std::string& base, const char* name, std::optional<qint64> index) const
{
    const std::string_view view(name);
    const bool physical = existsNoFollow(base + "/device");
    const std::string uevent = readText(base + "/uevent").value_or(std::string());
    const std::string type = std::string(trimmed(readText(base + "/type").value_or(std::string())));
    // ARPHRD_PPP. Learnt when the link comes up, by which time PPPoE's session is up too.
    const bool ppp = !physical && type == "512";
    const bool pppoe = ppp && pppoeSessionUp();
    LinkKind kind = LinkKind::other;
    if (ppp)
        kind = pppoe ? LinkKind::ethernet : LinkKind::mobile;
    else if (isDirectory(base + "/wireless") || existsNoFollow(base + "/phy80211"))
        kind = LinkKind::wifi;
    else if (uevent.find("DEVTYPE=wwan") != std::string::npos)
        kind = LinkKind::mobile;
    else if (view.starts_with("ww")) // wwan0 and friends; "wwan" is a case of "ww"
        kind = LinkKind::mobile;
    else if (uevent.find("DEVTYPE=wlan") != std::string::npos)
        kind = LinkKind::wifi;
    else if (physical)
        kind = type == "1" ? LinkKind::ethernet : LinkKind::other;
    else if (startsWithAny(view, kVpnPrefixes))
        kind = LinkKind::vpn;

    facts.index = index;
    facts.kind = kind;
    facts.physical = physical;
    facts.ownTraffic = ppp && !pppoe;
    facts.countable = physical || !startsWithAny(view, kNeverCountedPrefixes);
    facts.name = QFile::decodeName(name);
    // A new interface under an old name: its counters are other files now.
    facts.rx = KeptFile(base + "/statistics/rx_bytes");
    facts.tx = KeptFile(base + "/statistics/tx_bytes");
}

NetSnapshot LinuxNetReader::read()
{
    NetSnapshot snapshot;
    QList<IfCounters> physical;
    QList<IfCounters> virtualOnes;
    const quint64 generation = ++m_generation;

    if (!m_dir) {
        m_dir = ::opendir(m_sysfsDir.c_str());
        if (!m_dir && errno != ENOENT)
            throw std::system_error(errno, std::generic_category(), "listing " + m_sysfsDir);
    } else {
        ::rewinddir(static_cast<DIR*>(m_dir));
    }
    if (auto* dir = static_cast<DIR*>(m_dir)) {
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || std::strcmp(name, "lo") == 0)
                continue;
            auto cached = m_cache.find(name);
            if (cached == m_cache.end()) {
                cached = m_cache.emplace(name, Facts{}).first;
                cached->second.ifindex = KeptFile(m_sysfsDir + '/' + name + "/ifindex");
            }
            Facts& facts = cached->second;
            facts.seen = generation;
            const std::optional<qint64> index = facts.ifindex.number();
            if (facts.name.isEmpty() || facts.index != index) // new, or re-created under this name
                learn(facts, m_sysfsDir + '/' + name, name, index);

            if (facts.countable) {
                const std::optional<qint64> rx = facts.rx.number();
                const std::optional<qint64> tx = rx ? facts.tx.number() : std::nullopt;
                if (rx && tx)
                    (facts.physical || facts.ownTraffic ? physical : virtualOnes)
                        .append(IfCounters{facts.name, facts.kind, *rx, *tx});
            }
            errno = 0;
        }
        if (errno != 0) {
            const int listError = errno;
            ::closedir(dir);
            m_dir = nullptr;
            throw std::system_error(listError, std::generic_category(), "listing " + m_sysfsDir);
        }
    }

    // Forget interfaces that are gone, so one that comes back is looked at afresh.
    std::erase_if(m_cache, [generation](const auto& entry) { return entry.second.seen != generation; });

    snapshot.defaultInterface = defaultRouteInterface();
    if (snapshot.defaultInterface) {
        const auto found = m_cache.find(QFile::encodeName(*snapshot.defaultInterface).toStdString());
        snapshot.networkType = netName(found == m_cache.end() ? LinkKind::other : found->second.kind);
    }
    snapshot.interfaces = physical.isEmpty() ? std::move(virtualOnes) : std::move(physical);
    return snapshot;
}

std::optional<QString> LinuxNetReader::defaultRouteInterface() const
{
    const std::optional<std::string_view> table = m_route.text();
    if (!table)
        return std::nullopt;
    std::string_view rest = *table;
    std::optional<std::string_view> best;
    qint64 bestMetric = 0;
    bool header = true;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (std::exchange(header, false))
            continue;
        const Fields found = fields(trimmed(line));
        if (found.count < 8)
            continue;
        const auto& parts = found.parts;
        unsigned flags = 0;
        const std::string_view flagText = parts[3];
        if (std::from_chars(flagText.data(), flagText.data() + flagText.size(), flags, 16).ptr !=
            flagText.data() + flagText.size())
            flags = 0;
        const qint64 metric = parseDecimal(parts[6]).value_or(0);
        if (parts[1] != "00000000" || parts[7] != "00000000" || (flags & 1) == 0)
            continue;
        if (!best || metric < bestMetric) {
            best = parts[0];
            bestMetric = metric;
        }
    }
    if (!best)
        return std::nullopt;
    return QFile::decodeName(QByteArray(best->data(), qsizetype(best->size())));
}
