#pragma once

// The worker thread of a speed test's transfers: its phases on one libcurl multi handle and their
// request loops (each loop's requests and curl callbacks are in transfer_requests.cpp). Only
// transfer_thread.cpp, the engine's side, sees it.

#include "features/speedtest/engine/transfer_thread.h"
#include "features/speedtest/engine/worker_inbox.h"

#include <QByteArray>
#include <QMetaObject>

#include <curl/curl.h>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace detail {

using Micros = std::chrono::microseconds;
using SteadyClock = std::chrono::steady_clock;

constexpr qint64 kFirstUploadSize = 512 * 1024;
constexpr std::size_t kChunkSize = 64 * 1024;

/// How long a connection may take to open.
constexpr long kConnectTimeoutMs = 8000;
/// How long a phase waits for its first byte: a connection that opens at the last moment still
/// has time to bring it, and curl's own time-out, with its reason, comes first.
constexpr auto kSetUpAllowance = std::chrono::milliseconds(kConnectTimeoutMs + 2000);

inline Micros since(SteadyClock::time_point then)
{
    return std::chrono::duration_cast<Micros>(SteadyClock::now() - then);
}

/// One phase's count, shared by its loops and its ticks; only the worker thread touches it.
struct Meter {
    Meter(std::chrono::milliseconds length, qint64 byteLimit, std::chrono::milliseconds setUpLimit)
        : duration(length), limit(byteLimit), setUpAllowance(setUpLimit), started(SteadyClock::now())
    {
    }

    /// The phase's own time: from the first byte that moved. Opening the connections (TCP, TLS,
    /// the request) is not transfer time: on a long or loaded path it can take seconds, which
    /// would leave a short phase nothing to measure. Zero until then.
    Micros clock() const { return flowing ? since(*flowing) : Micros(0); }
    /// Since the phase began, the opening of the connections included.
    Micros age() const { return since(started); }
    /// After each perform: the first bytes start the phase's clock, from when the worker last
    /// found none. A worker starved while they arrived thus gives itself the time it lost (its
    /// figure errs low by a round trip at most), never a sliver that makes it soar.
    void noteFlow()
    {
        if (flowing)
            return;
        if (bytes > 0)
            flowing = quietUntil;
        else
            quietUntil = SteadyClock::now();
    }
    /// Nothing has moved in as long as a connection may take to open, and a little more; or
    /// nothing has moved in the phase's length while every answer so far was a failure (an
    /// error status, a refused connection): the server has answered, so waiting longer for
    /// connections to open would only hold back its reason.
    bool setUpOver() const
    {
        return !flowing && (age() >= setUpAllowance || (failures > 0 && age() >= duration));
    }
    bool over() const { return stopped || clock() >= duration || setUpOver() || (limit > 0 && bytes >= limit); }

    std::chrono::milliseconds duration;
    qint64 limit; ///< bytes moved after which the phase ends; 0: none
    std::chrono::milliseconds setUpAllowance;
    SteadyClock::time_point started;
    SteadyClock::time_point quietUntil = started;   ///< the last time nothing had moved yet
    std::optional<SteadyClock::time_point> flowing; ///< when the first byte moved
    qint64 bytes = 0;     ///< received, or handed to curl for sending
    qint64 requested = 0; ///< bytes asked for by a light download phase's requests
    qint64 delivered = 0; ///< upload bodies of requests that have ended
    qint64 counted = 0;   ///< what the last tick counted toward the speed
    int failures = 0;
    std::optional<SpeedTestError> lastError;
    int accepted = 0;
    std::optional<SpeedTestError> httpError;
    bool stopped = false;
};

/// The worker thread's side: one libcurl multi handle per phase, driven by curl_multi_poll,
/// with six request loops on it.
class TransferWorker
{
public:
    TransferWorker(TransferThread* engine, std::shared_ptr<WorkerInbox> inbox, bool exitOnStart)
        : m_engine(engine), m_inbox(std::move(inbox)), m_chunk(kChunkSize, '\0'), m_exitOnStart(exitOnStart)
    {
    }
    ~TransferWorker() { closeClient(); }

    /// The thread's body: announce the inbox, then serve requests until stopped.
    static void entryPoint(TransferThread* engine, bool exitOnStart);

private:
    /// One of a phase's request loops, with its reusable easy handle.
    struct Loop {
        TransferWorker* worker = nullptr;
        CURL* easy = nullptr;
        bool inFlight = false;
        bool ended = false;
        std::optional<SteadyClock::time_point> retryAt;
        qint64 size = kFirstUploadSize; ///< upload request size
        qint64 sent = 0;
        qint64 asked = 0;    ///< of a light download's request: the bytes it asked for
        qint64 received = 0; ///< and those it has received
        Micros started{0};
        std::optional<SpeedTestError> refused; ///< a non-200 answer to the request in flight
        ServerInfo info;
        std::array<char, CURL_ERROR_SIZE> errorText{};
    };

    template <typename Call> void send(Call call)
    {
        QMetaObject::invokeMethod(
            m_engine, [engine = m_engine, call = std::move(call)] { call(*engine); }, Qt::QueuedConnection);
    }

    void serve();
    void handle(WorkerMessage message);
    void run(const TransferStart& start);
    void stop();
    TransferTotals transfer(const TransferStart& start);
    void pollDuringPhase(std::chrono::milliseconds timeout);
    /// What counts toward the speed now: bytes received; for an upload the bodies handed to the
    /// connections less what still waits unacknowledged in their send queues. Never decreases.
    qint64 countedBytes();
    void closeClient();

    // Each loop's requests and their curl callbacks (transfer_requests.cpp).
    void startRequest(Loop& loop);
    /// The download address on the server at `base` asking for `bytes`.
    static QByteArray downloadUrl(const QUrl& base, qint64 bytes);
    void setUpHandle(Loop& loop);
    void finished(Loop& loop, CURLcode result);
    void headReceived(Loop& loop);

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* loop);
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* loop);
    static std::size_t onUploadData(char* buffer, std::size_t size, std::size_t count, void* loop);
    // The phase's sockets, for their send queues.
    static curl_socket_t onOpenSocket(void* worker, curlsocktype purpose, curl_sockaddr* address);
    static int onCloseSocket(void* worker, curl_socket_t socket);

    TransferThread* m_engine;
    std::shared_ptr<WorkerInbox> m_inbox;
    std::deque<WorkerMessage> m_backlog;
    QByteArray m_chunk;
    bool m_exitOnStart;
    CURLM* m_client = nullptr;
    bool m_stopping = false;
    bool m_busy = false;
    bool m_ended = false;
    std::optional<ServerInfo> m_lastInfo;

    // The phase in progress.
    const TransferStart* m_start = nullptr;
    Meter* m_meter = nullptr;
    QByteArray m_url;
    std::vector<std::unique_ptr<Loop>> m_loops;
    std::vector<curl_socket_t> m_sockets;
    curl_slist* m_uploadHeaders = nullptr;
};

} // namespace detail
