// The speed test's transfer phases against the loopback HTTPS test server (run in a process of
// its own), beside a minimal libcurl-multi client with six connections against the same server:
//  1. throughput and client CPU per GB, both directions, several alternating rounds (medians);
//  2. accuracy on a shaped link: inside a network namespace whose loopback is held to 100 Mbit/s
//     and 1 Gbit/s by tbf, the final figures against the reference client's goodput. Needs root
//     and `ip netns`; without them it says so and skips.
//
//   bench_transfers [rounds]           both parts
//   bench_transfers serve              the test server: prints "<port> <ca file>", runs until killed
//   bench_transfers shaped <rate>      part 2 for one rate, run inside the namespace

#include "bench_support.h"
#include "features/speedtest/speed_test_engine.h"
#include "support/test_http_server.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr auto kPhase = 6s;
constexpr auto kRamp = 1500ms; // what the engine leaves out of a 6 s phase

struct Figures {
    double gbits = 0;     ///< all bytes over the whole phase
    double cpuPerGb = 0;  ///< client CPU seconds per 10^9 bytes
    double finalMbps = 0; ///< past the ramp: the engine's own figure, the reference's goodput
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// --- the engine ------------------------------------------------------------------------------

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
    const double cpu = bench::cpuSeconds();
    const auto started = SteadyClock::now();
    QCoro::waitFor(measure(engine, upload, mbps));
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    const double used = bench::cpuSeconds() - cpu;
    const double bytes = double(engine.dataUsed());
    return {bytes * 8 / seconds / 1e9, bytes > 0 ? used / (bytes / 1e9) : 0, mbps};
}

// --- the reference: six easy handles on one multi handle, nothing else -----------------------

struct Reference {
    bool upload = false;
    qint64 bytes = 0;
    std::vector<char> block = std::vector<char>(64 * 1024, 'x');

    struct Slot {
        Reference* owner = nullptr;
        CURL* easy = nullptr;
        qint64 sent = 0;
    };

    static std::size_t onBody(char*, std::size_t size, std::size_t n, void* slot)
    {
        static_cast<Slot*>(slot)->owner->bytes += qint64(size * n);
        return size * n;
    }
    static std::size_t onRead(char* buffer, std::size_t size, std::size_t n, void* data)
    {
        auto* slot = static_cast<Slot*>(data);
        const std::size_t count = std::min(size * n, slot->owner->block.size());
        std::memcpy(buffer, slot->owner->block.data(), count);
        slot->owner->bytes += qint64(count);
        slot->sent += qint64(count);
        return count;
    }
};

constexpr curl_off_t kReferenceUpload = 16 * 1024 * 1024;

Figures referenceRun(const QUrl& base, const QString& caFile, bool upload)
{
    QUrl url = base;
    url.setPath(upload ? QStringLiteral("/__up") : QStringLiteral("/__down"));
    if (!upload)
        url.setQuery(QStringLiteral("bytes=50000000"));
    const QByteArray address = url.toEncoded();
    const QByteArray ca = QFile::encodeName(caFile);

    Reference reference;
    reference.upload = upload;
    CURLM* multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 8L);
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    std::vector<Reference::Slot> slots(6);
    auto add = [&](Reference::Slot& slot) {
        slot.sent = 0;
        curl_multi_add_handle(multi, slot.easy);
    };
    for (Reference::Slot& slot : slots) {
        slot.owner = &reference;
        slot.easy = curl_easy_init();
        curl_easy_setopt(slot.easy, CURLOPT_URL, address.constData());
        curl_easy_setopt(slot.easy, CURLOPT_CAINFO, ca.constData());
        curl_easy_setopt(slot.easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(slot.easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(slot.easy, CURLOPT_PRIVATE, &slot);
        curl_easy_setopt(slot.easy, CURLOPT_WRITEFUNCTION, &Reference::onBody);
        curl_easy_setopt(slot.easy, CURLOPT_WRITEDATA, &slot);
        if (upload) {
            curl_easy_setopt(slot.easy, CURLOPT_POST, 1L);
            curl_easy_setopt(slot.easy, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(slot.easy, CURLOPT_POSTFIELDSIZE_LARGE, kReferenceUpload);
            curl_easy_setopt(slot.easy, CURLOPT_READFUNCTION, &Reference::onRead);
            curl_easy_setopt(slot.easy, CURLOPT_READDATA, &slot);
            curl_easy_setopt(
                slot.easy, CURLOPT_WRITEFUNCTION, +[](char*, std::size_t s, std::size_t n, void*) {
                    return s * n; // the upload's answer is not counted
                });
        }
        add(slot);
    }

    const double cpu = bench::cpuSeconds();
    const auto started = SteadyClock::now();
    std::optional<std::pair<qint64, SteadyClock::time_point>> atRamp;
    while (SteadyClock::now() - started < kPhase) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* done = curl_multi_info_read(multi, &left)) {
            if (done->msg != CURLMSG_DONE)
                continue;
            Reference::Slot* slot = nullptr;
            curl_easy_getinfo(done->easy_handle, CURLINFO_PRIVATE, &slot);
            curl_multi_remove_handle(multi, slot->easy);
            add(*slot);
        }
        if (!atRamp && SteadyClock::now() - started >= kRamp)
            atRamp = std::make_pair(reference.bytes, SteadyClock::now());
        curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    }
    const auto ended = SteadyClock::now();
    const double seconds = std::chrono::duration<double>(ended - started).count();
    const double used = bench::cpuSeconds() - cpu;
    const double bytes = double(reference.bytes);
    double goodput = 0;
    if (atRamp) {
        goodput = double(reference.bytes - atRamp->first) * 8 /
                  std::chrono::duration<double>(ended - atRamp->second).count() / 1e6;
    }
    for (Reference::Slot& slot : slots) {
        curl_multi_remove_handle(multi, slot.easy);
        curl_easy_cleanup(slot.easy);
    }
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    return {bytes * 8 / seconds / 1e9, bytes > 0 ? used / (bytes / 1e9) : 0, goodput};
}

// --- the server process ----------------------------------------------------------------------

struct ServerProcess {
    QProcess process;
    QUrl base;
    QString caFile;

    bool start()
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("serve")});
        if (!process.waitForReadyRead(30000))
            return false;
        const QStringList words = QString::fromUtf8(process.readLine()).trimmed().split(u' ');
        base = QUrl(QStringLiteral("https://localhost:%1").arg(words.value(0)));
        caFile = words.value(1);
        return words.size() == 2;
    }
    ~ServerProcess()
    {
        process.kill();
        process.waitForFinished();
    }
};

int serve()
{
    TestHttpServer server;
    server.serveSpeedTest();
    std::printf("%d %s\n", server.serverPort(), qPrintable(TestCa::instance().caFile()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// --- the two parts ---------------------------------------------------------------------------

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

int shaped(const QString& rate, int rounds)
{
    ServerProcess server;
    if (!server.start()) {
        std::fprintf(stderr, "the test server did not start\n");
        return 1;
    }
    for (const bool upload : {false, true}) {
        std::vector<double> engineMbps, referenceMbps;
        for (int round = 0; round < rounds; ++round) {
            engineMbps.push_back(engineRun(server.base, server.caFile, upload).finalMbps);
            referenceMbps.push_back(referenceRun(server.base, server.caFile, upload).finalMbps);
            if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
                std::printf("    round %d: engine %.2f, reference %.2f Mbit/s\n", round + 1, engineMbps.back(),
                            referenceMbps.back());
        }
        const double engine = median(engineMbps), reference = median(referenceMbps);
        std::printf("  %-7s %-8s engine %.2f Mbit/s, reference goodput %.2f Mbit/s (medians of %d): %+.2f %% "
                    "(goal within 2 %%)\n",
                    qPrintable(rate), upload ? "upload" : "download", engine, reference, rounds,
                    (engine / reference - 1) * 100);
    }
    return 0;
}

bool run(const QStringList& command)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(command.first(), command.mid(1));
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

int accuracy(int rounds)
{
    const QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin", "/usr/bin"});
    const QString tc = QStandardPaths::findExecutable(QStringLiteral("tc"), {"/usr/sbin", "/sbin", "/usr/bin"});
    if (::geteuid() != 0 || ip.isEmpty() || tc.isEmpty()) {
        std::printf("Accuracy on a shaped link: skipped (needs root, ip and tc)\n");
        return 0;
    }
    const QString ns = QStringLiteral("korvane-bench-%1").arg(QCoreApplication::applicationPid());
    if (!run({ip, "netns", "add", ns})) {
        std::printf("Accuracy on a shaped link: skipped (cannot make a network namespace)\n");
        return 0;
    }
    std::printf("Accuracy on a shaped link (tbf on the namespace's loopback, MTU 1500), final figures vs goodput\n");
    std::fflush(stdout);
    int failed = 0;
    const QList<QPair<QString, QString>> rates{{"100mbit", "64kb"}, {"1gbit", "512kb"}};
    run({ip, "netns", "exec", ns, ip, "link", "set", "lo", "mtu", "1500", "up"});
    for (const auto& [rate, burst] : rates) {
        run({ip, "netns", "exec", ns, tc, "qdisc", "replace", "dev", "lo", "root", "tbf", "rate", rate, "burst", burst,
             "latency", "50ms"});
        if (!run({ip, "netns", "exec", ns, QCoreApplication::applicationFilePath(), "shaped", rate,
                  QString::number(rounds)}))
            ++failed;
    }
    run({ip, "netns", "delete", ns});
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) == u"serve")
        return serve();
    if (arguments.value(0) == u"shaped")
        return shaped(arguments.value(1), std::max(1, arguments.value(2).toInt()));
    const int rounds = arguments.isEmpty() ? 3 : arguments.first().toInt();
    const int first = throughput(std::max(1, rounds));
    std::fflush(stdout);
    return first | accuracy(std::max(1, rounds));
}
