// Cost of one steady-state read of the interface counters: a fake sysfs tree of 8 and of 64
// interfaces, next to the cheapest way to get every interface's counters at all, reading and
// parsing /proc/net/dev once, measured in the same run.

#include "bench_support.h"
#include "desktop/net_interfaces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace {

using bench::writeFile;

/// A tree like a laptop's: Wi‑Fi, Ethernet, a modem and virtual interfaces, repeated to `count`.
void makeTree(const QString& net, const QString& route, int count)
{
    // The remainder of n / 4 picks the kind: 1 is marked as wireless, 3 has no `device` link, and
    // 0 and 2 have the link but no wireless mark. A count of 8 gives two wireless interfaces (if1,
    // if5) and two without a link (if3, if7).
    for (int n = 0; n < count; ++n) {
        const QString base = net + QStringLiteral("/if%1").arg(n);
        writeFile(base + QStringLiteral("/ifindex"), QByteArray::number(n + 2) + '\n');
        // Both counters are larger than 32 bits can hold, so parsing deals with numbers as long as
        // those of a machine with real traffic behind it.
        writeFile(base + QStringLiteral("/statistics/rx_bytes"), QByteArray::number(123456789012LL + n) + '\n');
        writeFile(base + QStringLiteral("/statistics/tx_bytes"), QByteArray::number(9876543210LL + n) + '\n');
        writeFile(base + QStringLiteral("/type"), "1\n");
        writeFile(base + QStringLiteral("/uevent"), n % 4 == 1 ? "DEVTYPE=wlan\n" : "INTERFACE=x\n");
        if (n % 4 != 3)
            QFile::link(QStringLiteral("../../devices/x"), base + QStringLiteral("/device"));
    }
    // Only the first row is a default route, with destination and mask both zero; the second has a
    // real network and mask. Both name if1, a wireless interface that exists in either tree size.
    writeFile(route, "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                     "if1\t00000000\t0100A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                     "if1\t0000A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n");
}

/// The peer: one read of /proc/net/dev, every interface's received and sent bytes parsed.
qint64 readProcNetDev()
{
    // Without this file there is no peer to compare with, so a failed open ends the benchmark
    // rather than yielding a cheap, meaningless time.
    const int fd = ::open("/proc/net/dev", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    char buffer[16384];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    // A failed read returns -1, which is clamped to 0: the text is then empty and the sum is 0.
    std::string_view text(buffer, size_t(std::max<ssize_t>(got, 0)));
    qint64 sum = 0;
    for (int line = 0; !text.empty(); ++line) {
        const size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        // A last line without a newline is still handled: `substr` with npos takes all the rest,
        // and the text then becomes empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t colon = row.find(':');
        // The first two lines are column headings. Other rows have the interface name before the
        // colon.
        if (line < 2 || colon == std::string_view::npos)
            continue;
        row.remove_prefix(colon + 1);
        // Received bytes are field 0 and sent bytes field 8, so parsing stops there. A row `if0:
        // 100 1 0 0 0 0 0 0 200 2` adds 100 + 200 = 300.
        for (int field = 0; field < 9; ++field) {
            // `from_chars` does not skip leading blanks, so the column padding has to be removed
            // first.
            while (!row.empty() && row.front() == ' ')
                row.remove_prefix(1);
            qint64 value = 0;
            const auto parsed = std::from_chars(row.data(), row.data() + row.size(), value);
            // Moves on by what was parsed. If no number was found, the pointer stays at the start
            // and the value stays 0.
            row.remove_prefix(size_t(parsed.ptr - row.data()));
            if (field == 0 || field == 8)
                sum += value;
        }
    }
    return sum;
}

// Both trees share one route file, and makeTree writes the same text to it each time. `dir`
// removes everything when the object goes, so it has to outlive the readers.
struct Trees {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/bench-XXXXXX")};
    QString net(int count) const { return dir.filePath(QStringLiteral("net%1").arg(count)); }
    QString route() const { return dir.filePath(QStringLiteral("route")); }
    Trees()
    {
        makeTree(net(8), route(), 8);
        makeTree(net(64), route(), 64);
    }
};

// Results go through a volatile so that the compiler cannot drop the measured work as unused. It
// is written as `sink = sink + x` because C++20 deprecates compound assignment to a volatile.
volatile qint64 sink = 0;

// `name` is either `peer` or the size of a tree that Trees has built, 8 or 64.
void runCase(const QString& name, int calls, const Trees& trees)
{
    if (name == u"peer") {
        for (int n = 0; n < calls; ++n)
            sink = sink + readProcNetDev();
        return;
    }
    LinuxNetReader reader(trees.net(name.toInt()), trees.route());
    sink = sink + reader.read().interfaces.size(); // the first read fills the cache
    for (int n = 0; n < calls; ++n)
        sink = sink + reader.read().interfaces.size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Built before the arguments are looked at, because a single case needs the trees as well.
    // Each process gets a temporary folder of its own.
    Trees trees;
    if (arguments.size() == 3) { // a single case under callgrind: <case> <calls>
        runCase(arguments[1], arguments[2].toInt(), trees);
        return 0;
    }

    LinuxNetReader reader8(trees.net(8), trees.route());
    LinuxNetReader reader64(trees.net(64), trees.route());
    // One untimed read each, so that the timings below cover only reads with a filled cache.
    reader8.read();
    reader64.read();
    const double peer = bench::medianMicros([] { sink = sink + readProcNetDev(); });
    const double ours8 = bench::medianMicros([&] { sink = sink + reader8.read().interfaces.size(); });
    const double ours64 = bench::medianMicros([&] { sink = sink + reader64.read().interfaces.size(); }, 7, 200);
    std::printf("read(), 8 interfaces:  %7.1f µs  (%.1f× the peer)\n", ours8, ours8 / peer);
    std::printf("read(), 64 interfaces: %7.1f µs  (%.1f× the peer)\n", ours64, ours64 / peer);
    std::printf("peer, /proc/net/dev read and parsed once: %.1f µs\n", peer);
    // The count comes from an untimed first read, which also fills this reader's cache before the
    // timing.
    LinuxNetReader real;
    const qsizetype realCount = real.read().interfaces.size();
    const double ours = bench::medianMicros([&] { sink = sink + real.read().interfaces.size(); });
    std::printf("read() of this machine's /sys/class/net (%lld counted): %.1f µs (%.1f× the peer)\n",
                static_cast<long long>(realCount), ours, ours / peer);

    // The strings are the case names that runCase understands.
    const auto peerInstructions = bench::instructionsPerCall({QStringLiteral("peer")});
    const auto ours8Instructions = bench::instructionsPerCall({QStringLiteral("8")});
    const auto ours64Instructions = bench::instructionsPerCall({QStringLiteral("64")}, 300);
    // The ratios need all three results, so one missing count drops the whole line.
    if (peerInstructions && ours8Instructions && ours64Instructions) {
        std::printf("instructions per read (callgrind): 8 interfaces %.0f (%.1f× the peer), 64 interfaces %.0f "
                    "(%.1f× the peer), peer %.0f\n",
                    *ours8Instructions, *ours8Instructions / *peerInstructions, *ours64Instructions,
                    *ours64Instructions / *peerInstructions, *peerInstructions);
    } else {
        std::printf("instructions: valgrind not available\n");
    }
    return 0;
}
