// CPU cost of one whole meter tick: counters read from a fake sysfs tree of 8 interfaces, deltas,
// usage added, a sample published, the tray text refreshed but unchanged (same speed as the
// tick before). Next to the peer of the counter benchmark, reading and parsing /proc/net/dev once.

#include "bench_support.h"
#include "desktop/desktop_meter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

using bench::writeFile;

// Reads the CPU clock of the calling thread, so time spent asleep or used by other threads is left
// out. A single value means nothing by itself; main subtracts two of them taken around a tick.
double threadCpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Times opening the file, one read into a stack buffer and closing it. The bytes are dropped
// unparsed.
double procNetDevMicros()
{
    return bench::medianMicros([] {
        char buffer[16384];
        const int fd = ::open("/proc/net/dev", O_RDONLY | O_CLOEXEC);
        [[maybe_unused]] const ssize_t got = ::read(fd, buffer, sizeof buffer);
        ::close(fd);
    });
}

// The member order matters. The paths and the reader are initialised from `dir`, so it comes
// first. The meter comes last and is therefore destroyed first, while the reader, tray and clock
// value that its dependencies point into still exist. Those lambdas capture `this`, so a Bench has
// to stay where it was built.
struct Bench {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/bench-XXXXXX")};
    QString net = dir.filePath(QStringLiteral("net"));
    LinuxNetReader reader{net, dir.filePath(QStringLiteral("route"))};
    NoTrayPort tray;
    qint64 micros = 0;
    qint64 bytes = 0;
    std::unique_ptr<DesktopMeter> meter;

    Bench()
    {
        // Each interface gets its own index, 2 to 9, and a `device` link. Nothing here creates the
        // link's target, so only the link itself can be found.
        for (int n = 0; n < 8; ++n) {
            const QString base = net + QStringLiteral("/if%1").arg(n);
            writeFile(base + QStringLiteral("/ifindex"), QByteArray::number(n + 2));
            writeFile(base + QStringLiteral("/statistics/rx_bytes"), "1000");
            writeFile(base + QStringLiteral("/statistics/tx_bytes"), "1000");
            writeFile(base + QStringLiteral("/type"), "1");
            QFile::link(QStringLiteral("../x"), base + QStringLiteral("/device"));
        }
        // Destination and mask are both zero, which makes if0 the default route. It is also the
        // interface whose counter prepare() moves.
        writeFile(dir.filePath(QStringLiteral("route")),
                  "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n"
                  "if0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
        DesktopMeter::Dependencies dependencies;
        dependencies.reader = [this] {
            return reader.read();
        };
        dependencies.tray = &tray;
        dependencies.usageFile = dir.filePath(QStringLiteral("usage.json"));
        dependencies.paths.autostartFile = dir.filePath(QStringLiteral("autostart.desktop"));
        // The meter's clock is a plain number that moves only in prepare(), so elapsed time is one
        // second per tick however fast the loop runs.
        dependencies.stopwatch = [this] {
            return micros;
        };
        dependencies.runTimer = false;
        meter = std::make_unique<DesktopMeter>(std::move(dependencies));
        QObject::connect(meter.get(), &DesktopMeter::live, [](const LiveSample&) {});
        // Start-up is waited for here, so its cost falls outside the ticks that main measures.
        QCoro::waitFor(meter->start());
    }

    /// Traffic for the next tick: the same 1 MB on one interface each second, so the label stays.
    void prepare()
    {
        // The counter is cumulative, as a real one is: the first call writes 1049576, the second
        // 2098152. Counter and clock advance together, so each tick sees 1048576 bytes in one
        // second. Changing only one of them would change the speed and with it the label.
        bytes += 1'048'576;
        writeFile(net + QStringLiteral("/if0/statistics/rx_bytes"), QByteArray::number(1000 + bytes));
        micros += 1'000'000;
    }

    /// One tick; true when it finished without waiting (every tick but the saving ones).
    bool tick()
    {
        // A QCoro task starts running when it is called, so a tick that never suspends is already
        // finished here.
        QCoro::Task<void> task = meter->tick();
        if (task.isReady())
            return true;
        // Runs an event loop until the suspended tick completes. CPU that this thread uses
        // meanwhile counts towards the tick in main.
        QCoro::waitFor(task);
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Bench bench;
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3) { // under callgrind: tick|prepare <count>
        // Any word other than `tick` runs only the preparation, which gives the baseline that main
        // subtracts.
        const bool ticks = arguments[1] == u"tick";
        for (int n = arguments[2].toInt(); n > 0; --n) {
            bench.prepare();
            if (ticks)
                bench.tick();
        }
        return 0;
    }

    constexpr int kTicks = 3000;
    double steady = 0;
    int steadyTicks = 0;
    double all = 0;
    for (int n = 0; n < kTicks; ++n) {
        bench.prepare();
        // The clock is read after prepare(), which keeps the rewriting of the counter file out of
        // the figure.
        const double before = threadCpuMicros();
        const bool synchronous = bench.tick();
        const double spent = threadCpuMicros() - before;
        // `all` takes in each tick, while `steady` takes only those that finished without
        // suspending. The two means therefore differ by the cost of the ticks that had to wait.
        all += spent;
        if (synchronous) {
            steady += spent;
            ++steadyTicks;
        }
        QCoreApplication::processEvents(); // deliver the samples, as the event loop would
    }
    const double peer = procNetDevMicros();
    std::printf("tick, 8 interfaces: %.1f µs CPU (mean of %d ticks without a save; %.1f× the peer); "
                "%.1f µs averaged over all %d ticks including the save every 30th\n",
                steady / steadyTicks, steadyTicks, steady / steadyTicks / peer, all / kTicks, kTicks);
    std::printf("peer, /proc/net/dev read once: %.1f µs\n", peer);
    // Both cases make the same traffic, so subtracting the second result from the first leaves the
    // tick alone.
    const auto withTraffic = bench::instructionsPerCall({QStringLiteral("tick")}, 600);
    const auto trafficOnly = bench::instructionsPerCall({QStringLiteral("prepare")}, 600);
    if (withTraffic && trafficOnly)
        std::printf("instructions per tick (callgrind, the file rewrite that makes traffic taken out): %.0f\n",
                    *withTraffic - *trafficOnly);
    std::printf("tray label after the run: %s (sent only when it changes)\n", qPrintable(bench.meter->trayText()));
    return 0;
}
