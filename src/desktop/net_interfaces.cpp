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
#include <vector>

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
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// A decimal number file (counters, ifindex): read into a stack buffer, no allocation.
std::optional<qint64> readNumber(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char buffer[64];
    ssize_t got;
    do {
        got = ::read(fd, buffer, sizeof buffer);
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got <= 0 || got == sizeof buffer)
        return std::nullopt;
    return parseDecimal(std::string_view(buffer, size_t(got)));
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

std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> parts;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        if (at > start)
            parts.push_back(line.substr(start, at - start));
    }
    return parts;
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

LinuxNetReader::LinuxNetReader(const QString& sysfsDir, const QString& routePath)
    : m_sysfsDir(QFile::encodeName(sysfsDir).toStdString()), m_routePath(QFile::encodeName(routePath).toStdString())
{
}

LinuxNetReader::Facts LinuxNetReader::factsOf(const std::string& base, const char* name,
                                              std::optional<qint64> index) const
{
    const std::string_view view(name);
    const bool physical = existsNoFollow(base + "/device");
    const std::string uevent = readText(base + "/uevent").value_or(std::string());
    LinkKind kind = LinkKind::other;
    if (isDirectory(base + "/wireless") || existsNoFollow(base + "/phy80211"))
        kind = LinkKind::wifi;
    else if (uevent.find("DEVTYPE=wwan") != std::string::npos)
        kind = LinkKind::mobile;
    else if (view.starts_with("ww")) // wwan0 and friends; "wwan" is a case of "ww"
        kind = LinkKind::mobile;
    else if (uevent.find("DEVTYPE=wlan") != std::string::npos)
        kind = LinkKind::wifi;
    else if (physical)
        kind = trimmed(readText(base + "/type").value_or(std::string())) == "1" ? LinkKind::ethernet : LinkKind::other;
    else if (startsWithAny(view, kVpnPrefixes))
        kind = LinkKind::vpn;
    return {index, kind, physical, QFile::decodeName(name)};
}

NetSnapshot LinuxNetReader::read()
{
    NetSnapshot snapshot;
    QList<IfCounters> physical;
    QList<IfCounters> virtualOnes;
    std::unordered_map<std::string, LinkKind> kinds;

    if (DIR* dir = ::opendir(m_sysfsDir.c_str())) {
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || std::strcmp(name, "lo") == 0)
                continue;
            const std::string base = m_sysfsDir + '/' + name;
            const std::optional<qint64> index = readNumber(base + "/ifindex");
            auto cached = m_cache.find(name);
            if (cached == m_cache.end())
                cached = m_cache.emplace(name, factsOf(base, name, index)).first;
            else if (cached->second.index != index)
                cached->second = factsOf(base, name, index);
            const Facts& facts = cached->second;
            kinds.emplace(name, facts.kind);

            const std::optional<qint64> rx = readNumber(base + "/statistics/rx_bytes");
            const std::optional<qint64> tx = readNumber(base + "/statistics/tx_bytes");
            if (rx && tx) {
                IfCounters counters{facts.name, facts.kind, *rx, *tx};
                if (facts.physical)
                    physical.append(std::move(counters));
                else if (!startsWithAny(std::string_view(name), kNeverCountedPrefixes))
                    virtualOnes.append(std::move(counters));
            }
            errno = 0;
        }
        const int listError = errno;
        ::closedir(dir);
        if (listError != 0)
            throw std::system_error(listError, std::generic_category(), "listing " + m_sysfsDir);
    } else if (errno != ENOENT) {
        throw std::system_error(errno, std::generic_category(), "listing " + m_sysfsDir);
    }

    // Forget interfaces that are gone, so one that comes back is looked at afresh.
    std::erase_if(m_cache, [&kinds](const auto& entry) { return !kinds.contains(entry.first); });

    snapshot.defaultInterface = defaultRouteInterface();
    if (snapshot.defaultInterface) {
        const auto found = kinds.find(QFile::encodeName(*snapshot.defaultInterface).toStdString());
        snapshot.networkType = netName(found == kinds.end() ? LinkKind::other : found->second);
    }
    snapshot.interfaces = physical.isEmpty() ? std::move(virtualOnes) : std::move(physical);
    return snapshot;
}

std::optional<QString> LinuxNetReader::defaultRouteInterface() const
{
    const std::optional<std::string> table = readText(m_routePath);
    if (!table)
        return std::nullopt;
    std::string_view rest(*table);
    std::optional<std::string_view> best;
    qint64 bestMetric = 0;
    bool header = true;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (std::exchange(header, false))
            continue;
        const std::vector<std::string_view> parts = fields(trimmed(line));
        if (parts.size() < 8)
            continue;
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
