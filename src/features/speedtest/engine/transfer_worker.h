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

/// One phase's count, shared by its loops and its ticks; only the worker thread touches it.
struct Meter {
    Meter(std::chrono::milliseconds length, qint64 byteLimit)
        : duration(length), limit(byteLimit), started(SteadyClock::now())
    {
    }

    Micros clock() const { return std::chrono::duration_cast<Micros>(SteadyClock::now() - started); }
    bool over() const { return stopped || clock() >= duration || (limit > 0 && bytes >= limit); }

    std::chrono::milliseconds duration;
    qint64 limit; ///< bytes moved after which the phase ends; 0: none
    SteadyClock::time_point started;
    qint64 bytes = 0;     ///< received, or handed to curl for sending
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
