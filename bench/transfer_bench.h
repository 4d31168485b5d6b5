#pragma once

// What the transfer benchmarks share: the loopback HTTPS test server in a process of its own,
// and the reference client (a minimal libcurl-multi client with six connections).

#include "bench_support.h"
#include "support/test_http_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/mman.h>
#include <vector>

namespace transfer_bench {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr auto kPhase = 6s;
constexpr auto kRamp = 1500ms; // what the engine leaves out of a 6 s phase

struct Figures {
    double gbits = 0;     ///< all bytes over the whole phase
    double cpuPerGb = 0;  ///< client CPU seconds per 10^9 bytes
    double finalMbps = 0; ///< past the ramp: the engine's own figure, the reference's goodput
};

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// A counter of upload bytes the server process has read, shared through a mapped file so that
/// the benchmark can sample it whenever it likes.
class SharedCounter
{
public:
    explicit SharedCounter(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) || !file.resize(sizeof(qint64)))
            return;
        void* mapped = ::mmap(nullptr, sizeof(qint64), PROT_READ | PROT_WRITE, MAP_SHARED, file.handle(), 0);
        if (mapped != MAP_FAILED)
            m_value = static_cast<qint64*>(mapped);
    }
    ~SharedCounter()
    {
        if (m_value)
            ::munmap(m_value, sizeof(qint64));
    }
    SharedCounter(const SharedCounter&) = delete;
    SharedCounter& operator=(const SharedCounter&) = delete;

    bool valid() const { return m_value != nullptr; }
    void store(qint64 value) { std::atomic_ref<qint64>(*m_value).store(value, std::memory_order_relaxed); }
    qint64 load() const { return std::atomic_ref<qint64>(*m_value).load(std::memory_order_relaxed); }

private:
    qint64* m_value = nullptr;
};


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

inline Figures referenceRun(const QUrl& base, const QString& caFile, bool upload)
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


/// The test server, run by this benchmark's own executable ("serve" as its first argument).
struct ServerProcess {
    QProcess process;
    QUrl base;
    QString caFile;

    /// `counterPath`: a file where the server keeps the upload bytes it has read (see serve).
    bool start(const QString& counterPath = {})
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{QStringLiteral("serve")};
        if (!counterPath.isEmpty())
            arguments << counterPath;
        process.start(QCoreApplication::applicationFilePath(), arguments);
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
        // Killed, the server leaves its test CA's folder behind: it is the server's alone.
        if (!caFile.isEmpty())
            QDir(QFileInfo(caFile).path()).removeRecursively();
    }
};

/// The server process's body: prints "<port> <ca file>" and serves until killed; with a counter
/// file, keeps the upload bytes read so far in it.
inline int serve(const QString& counterPath)
{
    TestHttpServer server;
    server.serveSpeedTest();
    std::optional<SharedCounter> counter;
    if (!counterPath.isEmpty()) {
        counter.emplace(counterPath);
        if (!counter->valid())
            return 1;
        server.setUploadObserver([&counter](qint64 total) { counter->store(total); });
    }
    std::printf("%d %s\n", server.serverPort(), qPrintable(TestCa::instance().caFile()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace transfer_bench
