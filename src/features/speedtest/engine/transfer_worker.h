#pragma once

// The worker thread of a speed test's transfers: its inbox, its request loops on one libcurl
// multi handle, and the curl callbacks. Only transfer_thread.cpp, the engine's side, sees it.

#include "features/speedtest/engine/transfer_thread.h"

#include <QByteArray>
#include <QMetaObject>

#include <curl/curl.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>
#include <variant>
#include <vector>

namespace detail {

using Micros = std::chrono::microseconds;
using SteadyClock = std::chrono::steady_clock;

constexpr qint64 kFirstUploadSize = 512 * 1024;
constexpr std::size_t kChunkSize = 64 * 1024;

struct StopRequest {
};
using WorkerMessage = std::variant<TransferStart, StopRequest>;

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

/// Where the engine's requests for the worker wait: a queue and an eventfd that wakes the
/// worker's poll.
class WorkerInbox
{
public:
    WorkerInbox() : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        if (m_wake < 0)
            throw std::system_error(errno, std::generic_category(), "Could not make the worker's inbox");
    }
    ~WorkerInbox() { ::close(m_wake); }
    WorkerInbox(const WorkerInbox&) = delete;
    WorkerInbox& operator=(const WorkerInbox&) = delete;

    void post(WorkerMessage message)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_messages.push_back(std::move(message));
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
    }

    std::deque<WorkerMessage> takeAll()
    {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(m_wake, &count, sizeof count);
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_messages, {});
    }

    int fd() const { return m_wake; }

private:
    int m_wake;
    std::mutex m_mutex;
    std::deque<WorkerMessage> m_messages;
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
