// The speed test's transfer phases against the loopback HTTPS test server (run in a process of
// its own), beside a minimal libcurl-multi client with six connections against the same server:
// throughput and client CPU per GB, both directions, several alternating rounds (medians), the
// engine's phases with their latency probe running as in a whole test.
// bench_shaped_link measures accuracy and latency on shaped links.
//
//   bench_transfers [rounds]
//   bench_transfers serve              the test server: prints "<port> <ca file>", runs until killed

#include "features/speedtest/engine/speed_test_engine.h"
#include "transfer_bench.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

using namespace transfer_bench;

namespace {

Figures engineRun(const QUrl& base, const QString& caFile, bool upload)
{
    SpeedTestEngine engine(std::chrono::duration_cast<std::chrono::seconds>(kPhase), base);
    engine.setCaFile(caFile);
    double mbps = -1;
    auto measure = [](SpeedTestEngine& e, bool up, double& out) -> QCoro::Task<void> {
        try {
            // Made before it is awaited: g++ 12 mishandles temporaries inside co_await.
            QCoro::Task<double> phase = up ? e.measureUpload(nullptr) : e.measureDownload(nullptr);
            out = co_await std::move(phase);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "engine failed: %s\n", error.what());
        }
    };
    // The idle ping first, unmeasured: with it the phase also runs its latency probe, as in a
    // whole test.
    auto ping = [](SpeedTestEngine& e) -> QCoro::Task<void> {
        try {
            QCoro::Task<LatencyResult> latency = e.measureLatency({});
            co_await std::move(latency);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "engine's ping failed: %s\n", error.what());
        }
    };
    QCoro::waitFor(ping(engine));
    const qint64 pingBytes = engine.dataUsed();
    const double cpu = bench::cpuSeconds();
    const auto started = SteadyClock::now();
    QCoro::waitFor(measure(engine, upload, mbps));
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    const double used = bench::cpuSeconds() - cpu;
    const double bytes = double(engine.dataUsed() - pingBytes);
    return {bytes * 8 / seconds / 1e9, bytes > 0 ? used / (bytes / 1e9) : 0, mbps};
}

int throughput(int rounds)
{
    ServerProcess server;
    if (!server.start()) {
        std::fprintf(stderr, "the test server did not start\n");
        return 1;
    }
    std::printf("Throughput against the loopback HTTPS test server, %lld s phases, 6 connections, median of %d\n",
                qint64(kPhase.count()), rounds);
    // One unmeasured round first: the server's first connections and the page cache skew it.
    engineRun(server.base, server.caFile, false);
    referenceRun(server.base, server.caFile, false);
    for (const bool upload : {false, true}) {
        std::vector<double> engineRate, engineCpu, referenceRate, referenceCpu;
        for (int round = 0; round < rounds; ++round) {
            const Figures engine = engineRun(server.base, server.caFile, upload);
            const Figures reference = referenceRun(server.base, server.caFile, upload);
            engineRate.push_back(engine.gbits);
            engineCpu.push_back(engine.cpuPerGb);
            referenceRate.push_back(reference.gbits);
            referenceCpu.push_back(reference.cpuPerGb);
            if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
                std::printf("    round %d: engine %.2f Gbit/s %.3f s/GB, reference %.2f Gbit/s %.3f s/GB\n", round + 1,
                            engine.gbits, engine.cpuPerGb, reference.gbits, reference.cpuPerGb);
        }
        const double rate = median(engineRate), refRate = median(referenceRate);
        const double cpu = median(engineCpu), refCpu = median(referenceCpu);
        std::printf("  %-8s engine %.2f Gbit/s, %.3f CPU s/GB | reference %.2f Gbit/s, %.3f CPU s/GB | "
                    "throughput %.2fx (goal >= 0.9), CPU per GB %.2fx (goal <= 1.2)\n",
                    upload ? "upload" : "download", rate, cpu, refRate, refCpu, rate / refRate, cpu / refCpu);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) == u"serve")
        return serve(arguments.value(1));
    const int rounds = arguments.isEmpty() ? 3 : arguments.first().toInt();
    return throughput(std::max(1, rounds));
}
