// The speed test on shaped links: inside a network namespace whose loopback is held by tbf to a
// rate, with a queue of a given length, against the loopback HTTPS test server (a process of its
// own). Needs root, ip and tc; without them it says so and skips.
//  - accuracy: the engine's download against the reference client's goodput, its upload against
//    what the server read over the same interval, and both against the link's rate;
//  - latency under load: what the engine reports for each phase next to an independent probe
//    (timed TCP connects from this benchmark over the same part of the phase), and its increase
//    over the idle ping.
//
//   bench_shaped_link [rounds]
//   bench_shaped_link link <rate> <queue> <rounds>    one link, run inside the namespace
//   bench_shaped_link serve [counter file]            the test server

#include "features/speedtest/engine/phase_speed.h"
#include "features/speedtest/engine/speed_test_engine.h"
#include "transfer_bench.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTemporaryFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

using namespace transfer_bench;

namespace {

struct Sample {
    SteadyClock::time_point at; ///< when the reading began
    double value = 0;
};

/// Calls `read` every `interval` on a thread of its own, keeping what it answers.
class Sampler
{
public:
    Sampler(std::chrono::milliseconds interval, std::function<std::optional<double>()> read)
        : m_thread([this, interval, read = std::move(read)] {
              auto next = SteadyClock::now();
              while (!m_stop) {
                  const auto at = SteadyClock::now();
                  if (const std::optional<double> value = read()) {
                      const std::lock_guard lock(m_mutex);
                      m_samples.push_back({at, *value});
                  }
                  next = std::max(next + interval, SteadyClock::now());
                  std::this_thread::sleep_until(next);
              }
          })
    {
    }
    ~Sampler() { stop(); }

    std::vector<Sample> stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        const std::lock_guard lock(m_mutex);
        return m_samples;
    }

private:
    std::atomic<bool> m_stop = false;
    std::mutex m_mutex;
    std::vector<Sample> m_samples;
    std::thread m_thread;
};

/// The independent probe: one blocking TCP connect to the server, timed.
std::optional<double> connectMs(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto started = SteadyClock::now();
    const int result = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const auto ended = SteadyClock::now();
    ::close(fd);
    if (result != 0)
        return std::nullopt;
    return std::chrono::duration<double, std::milli>(ended - started).count();
}

/// The part of a phase its final figure covers: past the ramp-up to the end.
struct Window {
    SteadyClock::time_point from;
    SteadyClock::time_point to;
    double seconds() const { return std::chrono::duration<double>(to - from).count(); }
};

double medianIn(const std::vector<Sample>& samples, const Window& window)
{
    std::vector<double> values;
    for (const Sample& sample : samples) {
        if (sample.at >= window.from && sample.at < window.to)
            values.push_back(sample.value);
    }
    return median(values);
}

/// A counter's value at `t`, between the samples around it.
double valueAt(const std::vector<Sample>& samples, SteadyClock::time_point t)
{
    const auto after = std::lower_bound(samples.begin(), samples.end(), t,
                                        [](const Sample& s, SteadyClock::time_point at) { return s.at < at; });
    if (after == samples.begin())
        return samples.empty() ? 0 : after->value;
    if (after == samples.end())
        return samples.back().value;
    const auto before = after - 1;
    const double span = std::chrono::duration<double>(after->at - before->at).count();
    const double part = std::chrono::duration<double>(t - before->at).count();
    return before->value + (after->value - before->value) * (span > 0 ? part / span : 0);
}

struct Round {
    double idlePing = 0;
    double download = 0, upload = 0;               ///< the engine's figures, Mbit/s
    double serverUpload = 0;                       ///< what the server read over the upload's window
    double loadedDown = 0, loadedUp = 0;           ///< the engine's latency under load, ms
    double probedDown = 0, probedUp = 0;           ///< the independent probe's, same windows
    double referenceDownload = 0;                  ///< the reference client's goodput
    double dataUsed = 0;                           ///< MB the engine counted
};

/// A light test's figures (each phase stopped after SpeedTestEngine::kLightPhaseBytes).
struct LightRound {
    double download = 0, upload = 0; ///< Mbit/s
    double dataUsed = 0;             ///< MB
};

std::optional<LightRound> measureLightRound(const ServerProcess& server)
{
    SpeedTestEngine engine(std::chrono::duration_cast<std::chrono::seconds>(kPhase), server.base);
    engine.setCaFile(server.caFile);
    engine.setPhaseByteLimit(SpeedTestEngine::kLightPhaseBytes);
    LightRound round;
    bool ok = true;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            QCoro::Task<LatencyResult> latency = engine.measureLatency({});
            co_await std::move(latency);
            QCoro::Task<double> download = engine.measureDownload({});
            round.download = co_await std::move(download);
            QCoro::Task<double> upload = engine.measureUpload({});
            round.upload = co_await std::move(upload);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "light engine failed: %s\n", error.what());
            ok = false;
        }
    };
    QCoro::waitFor(run());
    round.dataUsed = double(engine.dataUsed()) / 1e6;
    return ok ? std::optional(round) : std::nullopt;
}

/// One engine run (idle ping, download, upload) with both samplers going, then the reference.
std::optional<Round> measureRound(const ServerProcess& server, const SharedCounter& received)
{
    Sampler probe(100ms, [port = quint16(server.base.port())] { return connectMs(port); });
    Sampler counter(2ms, [&received] { return std::optional(double(received.load())); });

    SpeedTestEngine engine(std::chrono::duration_cast<std::chrono::seconds>(kPhase), server.base);
    engine.setCaFile(server.caFile);
    Round round;
    Window downWindow, upWindow;
    bool ok = true;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            // Tasks are made before they are awaited: g++ 12 mishandles temporaries in co_await.
            QCoro::Task<LatencyResult> latency = engine.measureLatency({});
            const LatencyResult idle = co_await std::move(latency);
            round.idlePing = idle.ping;
            // Each report comes `progress` of the phase's length after its start, plus the time it
            // took to arrive: the earliest estimate is the closest.
            const auto windowOf = [](Window& window) {
                return [&window, start = SteadyClock::time_point::max()](double, double progress) mutable {
                    if (progress >= 1)
                        return; // clamped: says nothing about the start
                    start = std::min(start, SteadyClock::now() - std::chrono::duration_cast<SteadyClock::duration>(
                                                                     progress * std::chrono::duration<double>(kPhase)));
                    window = {start + PhaseSpeed::rampFor(kPhase), start + kPhase};
                };
            };
            QCoro::Task<double> download = engine.measureDownload(windowOf(downWindow));
            round.download = co_await std::move(download);
            QCoro::Task<double> upload = engine.measureUpload(windowOf(upWindow));
            round.upload = co_await std::move(upload);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "engine failed: %s\n", error.what());
            ok = false;
        }
    };
    QCoro::waitFor(run());
    const std::vector<Sample> probed = probe.stop();
    const std::vector<Sample> counted = counter.stop();
    if (!ok || !engine.loadedDownloadLatency() || !engine.loadedUploadLatency())
        return std::nullopt;

    round.dataUsed = double(engine.dataUsed()) / 1e6;
    round.loadedDown = *engine.loadedDownloadLatency();
    round.loadedUp = *engine.loadedUploadLatency();
    round.probedDown = medianIn(probed, downWindow);
    round.probedUp = medianIn(probed, upWindow);
    round.serverUpload =
        (valueAt(counted, upWindow.to) - valueAt(counted, upWindow.from)) * 8 / upWindow.seconds() / 1e6;
    round.referenceDownload = referenceRun(server.base, server.caFile, false).finalMbps;
    return round;
}

/// The median of one figure over the rounds.
template <typename Rounds>
double medianOf(const std::vector<Rounds>& rounds, double Rounds::*field)
{
    std::vector<double> values;
    for (const Rounds& round : rounds)
        values.push_back(round.*field);
    return median(values);
}

double percentOff(double value, double truth)
{
    return (value / truth - 1) * 100;
}

/// One link, inside the namespace: `rate` as tc writes it ("100mbit"), `queue` the tbf latency.
int measureLink(const QString& rate, const QString& queue, int rounds)
{
    QTemporaryFile counterFile;
    if (!counterFile.open())
        return 1;
    ServerProcess server;
    if (!server.start(counterFile.fileName())) {
        std::fprintf(stderr, "the test server did not start\n");
        return 1;
    }
    const SharedCounter received(counterFile.fileName());
    std::vector<Round> results;
    for (int n = 0; n < rounds; ++n) {
        if (const std::optional<Round> round = measureRound(server, received))
            results.push_back(*round);
    }
    if (results.empty()) {
        std::printf("  %s, queue %s: every round failed\n", qPrintable(rate), qPrintable(queue));
        return 1;
    }
    const auto mid = [&results](double Round::*field) { return medianOf(results, field); };
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE")) {
        for (const Round& r : results)
            std::printf("    round: down %.2f (ref %.2f), up %.2f (server %.2f), ping %.2f, loaded %.1f/%.1f, "
                        "probe %.1f/%.1f ms\n",
                        r.download, r.referenceDownload, r.upload, r.serverUpload, r.idlePing, r.loadedDown,
                        r.loadedUp, r.probedDown, r.probedUp);
    }
    const double linkMbps = rate.endsWith(u"gbit") ? rate.chopped(4).toDouble() * 1000 : rate.chopped(4).toDouble();
    const double download = mid(&Round::download), reference = mid(&Round::referenceDownload);
    const double upload = mid(&Round::upload), server_ = mid(&Round::serverUpload);
    std::printf("  %s, queue %s (medians of %zu rounds)\n", qPrintable(rate), qPrintable(queue), results.size());
    std::printf("    download %.2f Mbit/s, reference goodput %.2f: %+.2f %% (goal within 1 %%), link %.0f\n", download,
                reference, percentOff(download, reference), linkMbps);
    std::printf("    upload   %.2f Mbit/s, the server read %.2f over the same interval: %+.2f %% (goal within 1 %%); "
                "%s the link's %.0f\n",
                upload, server_, percentOff(upload, server_), upload <= linkMbps ? "below" : "ABOVE", linkMbps);
    const double ping = mid(&Round::idlePing);
    for (const auto& [name, loaded, probed] :
         {std::tuple("download", mid(&Round::loadedDown), mid(&Round::probedDown)),
          std::tuple("upload", mid(&Round::loadedUp), mid(&Round::probedUp))}) {
        std::printf("    latency under load, %-8s %.1f ms, independent probe %.1f ms: %+.1f %% (goal within 15 %% "
                    "on a long queue); increase over the idle %.2f ms: %.1f ms%s\n",
                    name, loaded, probed, percentOff(loaded, probed), ping, loaded - ping,
                    queue == u"5ms" ? " (goal below 10 ms)" : "");
    }
    if (linkMbps <= 100) {
        // A light test against the full test's figures of the same link and server.
        std::vector<LightRound> light;
        for (int n = 0; n < rounds; ++n) {
            if (const std::optional<LightRound> round = measureLightRound(server))
                light.push_back(*round);
        }
        if (light.empty()) {
            std::printf("    light test: every round failed\n");
            return 1;
        }
        const auto lightMid = [&light](double LightRound::*field) { return medianOf(light, field); };
        const double lightDown = lightMid(&LightRound::download), lightUp = lightMid(&LightRound::upload);
        std::printf("    light test (medians of %zu rounds): download %.2f Mbit/s, %+.2f %% off the full test's; upload "
                    "%.2f, %+.2f %%; data used %.1f MB against the full test's %.1f MB\n",
                    light.size(), lightDown, percentOff(lightDown, download), lightUp, percentOff(lightUp, upload),
                    lightMid(&LightRound::dataUsed), mid(&Round::dataUsed));
    }
    return 0;
}


int allLinks(int rounds)
{
    const QString ip = bench::systemTool(QStringLiteral("ip"));
    const QString tc = bench::systemTool(QStringLiteral("tc"));
    if (::geteuid() != 0 || ip.isEmpty() || tc.isEmpty()) {
        std::printf("Shaped links: skipped (needs root, ip and tc)\n");
        return 0;
    }
    const QString ns = QStringLiteral("korvane-bench-%1").arg(QCoreApplication::applicationPid());
    if (!bench::runCommand({ip, "netns", "add", ns})) {
        std::printf("Shaped links: skipped (cannot make a network namespace)\n");
        return 0;
    }
    std::printf("Shaped links (tbf on a namespace's loopback, MTU 1500), %lld s phases\n", qint64(kPhase.count()));
    std::fflush(stdout);
    // The queue holds `queue` of traffic plus the bucket (`burst`): the short one keeps a small
    // bucket, so that it is close to 5 ms. A connect crosses the loopback's one queue twice, on
    // the way in and on the way back.
    struct Link {
        QString rate, burst, queue;
    };
    const QList<Link> links{{"100mbit", "64kb", "100ms"}, {"100mbit", "16kb", "5ms"}, {"1gbit", "512kb", "50ms"}};
    bench::runCommand({ip, "netns", "exec", ns, ip, "link", "set", "lo", "mtu", "1500", "up"});
    int failed = 0;
    for (const Link& link : links) {
        bench::runCommand({ip, "netns", "exec", ns, tc, "qdisc", "replace", "dev", "lo", "root", "tbf", "rate", link.rate, "burst",
             link.burst, "latency", link.queue});
        if (!bench::runCommand({ip, "netns", "exec", ns, QCoreApplication::applicationFilePath(), "link", link.rate, link.queue,
                  QString::number(rounds)}))
            ++failed;
    }
    bench::runCommand({ip, "netns", "delete", ns});
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) == u"serve")
        return serve(arguments.value(1));
    if (arguments.value(0) == u"link")
        return measureLink(arguments.value(1), arguments.value(2), std::max(1, arguments.value(3).toInt()));
    return allLinks(std::max(1, arguments.isEmpty() ? 3 : arguments.first().toInt()));
}
