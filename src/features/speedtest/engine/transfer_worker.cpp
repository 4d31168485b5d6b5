/*
 * Runs a speed test's transfer phases on their own thread. The serve loop sleeps on the inbox and
 * handles one message at a time; a start message runs a whole phase on a fresh curl multi handle,
 * and ticks, totals and errors go back as calls queued on the engine's event loop. Loops, sockets
 * and meter belong to the phase in progress and are used on this thread. A stop that arrives
 * mid-phase closes the client, which ends the transfer loop, while other messages wait in the
 * backlog.
 */
#include "features/speedtest/engine/transfer_worker.h"

#include "core/app_log.h"
#include "features/speedtest/engine/transfer_errors.h"

#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <linux/sockios.h>
#include <poll.h>
#include <pthread.h>
#include <random>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace detail {

namespace {

constexpr qint64 kDownloadBytes = 50'000'000;
constexpr auto kTickInterval = std::chrono::milliseconds(150);
constexpr long kMaxConnectionsPerHost = 8;

} // namespace

// The engine is held as a raw pointer, so it has to outlive this thread. The exit notice is posted
// after the try block, when the worker is already destroyed, and so arrives behind everything the
// worker sent.
void TransferWorker::entryPoint(TransferThread* engine, bool exitOnStart)
{
    pthread_setname_np(pthread_self(), "speed test");
    try {
        auto inbox = std::make_shared<WorkerInbox>();
        TransferWorker worker(engine, inbox, exitOnStart);
        // The engine gets its own share of the inbox, so the descriptor stays open for a late post
        // even after the worker has gone.
        worker.send([inbox](TransferThread& e) { e.receiveWorker(inbox); });
        worker.serve();
    } catch (const std::exception& error) {
        const QString text = QString::fromLocal8Bit(error.what());
        QMetaObject::invokeMethod(
            engine, [engine, text] { engine->receiveUncaughtError(text, {}); }, Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        engine, [engine] { engine->receiveExit(); }, Qt::QueuedConnection);
}

void TransferWorker::serve()
{
    while (!m_ended) {
        // Blocks only with an empty backlog: messages set aside during a phase have already had
        // their wake-up consumed, so a poll would not return for them.
        if (m_backlog.empty()) {
            pollfd waiting{m_inbox->fd(), POLLIN, 0};
            // An interrupted poll falls through to a non-blocking take, which may yield nothing,
            // and the outer loop waits again.
            if (::poll(&waiting, 1, -1) < 0 && errno != EINTR)
                throw std::system_error(errno, std::generic_category(), "Waiting for work failed");
            m_backlog = m_inbox->takeAll();
        }
        while (!m_backlog.empty() && !m_ended) {
            // Taken off the queue before it is handled, so a message whose handling throws is not
            // handled twice.
            WorkerMessage message = std::move(m_backlog.front());
            m_backlog.pop_front();
            try {
                handle(std::move(message));
            } catch (const std::exception& error) {
                // Reported, and the worker goes on.
                send([text = QString::fromLocal8Bit(error.what())](TransferThread& e) {
                    e.receiveUncaughtError(text, {});
                });
            }
        }
    }
}

void TransferWorker::handle(WorkerMessage message)
{
    const auto* start = std::get_if<TransferStart>(&message);
    if (start && m_exitOnStart)
        m_ended = true;
    else if (start)
        run(*start);
    else
        stop();
}

void TransferWorker::run(const TransferStart& start)
{
    m_busy = true;
    TransferTotals totals;
    try {
        totals = transfer(start);
    } catch (const std::exception& failure) {
        // Partial figures are dropped: a phase that throws reports zero bytes and one failure. The
        // client must be closed here because the throw skipped the close in transfer, and the next
        // phase would add its loops to the old ones.
        totals = TransferTotals{};
        totals.failures = 1;
        totals.error = carried(failure);
        closeClient();
    }
    m_busy = false;
    // Totals go out before the worker ends, so the engine hears them ahead of the exit.
    send([totals](TransferThread& e) { e.receiveTotals(totals); });
    if (m_stopping)
        m_ended = true;
}

// During a phase this only closes the client and leaves m_ended to run, which must still send the
// totals; when idle it ends the serve loop directly.
void TransferWorker::stop()
{
    m_stopping = true;
    closeClient();
    if (!m_busy)
        m_ended = true;
}

TransferTotals TransferWorker::transfer(const TransferStart& start)
{
    if (start.upload) {
        // Fresh noise for every upload phase, so nothing on the way can compress it.
        std::mt19937_64 noise(std::random_device{}());
        // Writes whole 8-byte words, so the chunk size must stay a multiple of 8: 65,536 bytes
        // take 8,192 words.
        for (qsizetype i = 0; i < m_chunk.size(); i += 8) {
            const std::uint64_t value = noise();
            std::memcpy(m_chunk.data() + i, &value, 8);
        }
    }
    if (start.upload) {
        QUrl url = start.base;
        url.setPath(QStringLiteral("/__up"));
        m_url = url.toEncoded();
    } else {
        m_url = downloadUrl(start.base, kDownloadBytes);
    }

    m_client = curl_multi_init();
    if (!m_client)
        throw SpeedTestError(SpeedTestError::Kind::other, QStringLiteral("Could not create an HTTP client"));
    curl_multi_setopt(m_client, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
    // Without multiplexing, parallel requests each use a connection of their own; the default of
    // six fits under the cap of eight per host.
    curl_multi_setopt(m_client, CURLMOPT_PIPELINING, long(CURLPIPE_NOTHING));

    Meter meter(start.duration, start.byteLimit, kSetUpAllowance);
    // Both pointers refer to objects that live only as long as this call, so the guard clears them
    // on every way out, exceptions included.
    m_meter = &meter;
    m_start = &start;
    const auto forgetPhase = qScopeGuard([this] {
        m_meter = nullptr;
        m_start = nullptr;
    });
    for (int i = 0; i < start.connections; ++i) {
        // Allocated one by one because curl hands back a plain pointer to the loop, which must
        // stay valid while the vector grows.
        auto loop = std::make_unique<Loop>();
        loop->worker = this;
        m_loops.push_back(std::move(loop));
    }
    for (const auto& loop : m_loops)
        startRequest(*loop);

    auto nextTick = Micros(kTickInterval);
    while (m_client) {
        int running = 0;
        curl_multi_perform(m_client, &running);
        // Has to follow each perform directly, since the phase's clock starts from the last time
        // this found no bytes.
        meter.noteFlow();
        int left = 0;
        while (CURLMsg* done = m_client ? curl_multi_info_read(m_client, &left) : nullptr) {
            if (done->msg != CURLMSG_DONE)
                continue;
            Loop* loop = nullptr;
            curl_easy_getinfo(done->easy_handle, CURLINFO_PRIVATE, &loop);
            finished(*loop, done->data.result);
        }
        const Micros now = meter.clock();
        if (now >= nextTick) {
            send([t = now, bytes = countedBytes()](TransferThread& e) { e.receiveTick(t, bytes); });
            // A late pass sends one tick and skips the missed ones: at 470 ms with a tick due at
            // 150, the next is set to 600.
            while (nextTick <= now)
                nextTick += kTickInterval;
        }
        // Also true when there are no loops, so a phase with zero connections ends on its first
        // pass.
        const bool allEnded = std::all_of(m_loops.begin(), m_loops.end(), [](const auto& l) { return l->ended; });
        if (allEnded || meter.over())
            break;

        // Until the first byte, the phase's time stands still: wake at the next tick's interval.
        Micros wake = meter.flowing ? std::min<Micros>(nextTick, start.duration) : now + kTickInterval;
        const auto steadyNow = SteadyClock::now();
        for (const auto& loop : m_loops) {
            if (!loop->retryAt)
                continue;
            if (*loop->retryAt <= steadyNow) {
                loop->retryAt.reset();
                startRequest(*loop);
            } else {
                // Retry times are on the steady clock and are converted to phase time: 40 ms left
                // at 200 ms gives a wake at 240.
                wake = std::min(wake, now + std::chrono::duration_cast<Micros>(*loop->retryAt - steadyNow));
            }
        }
        // Rounded up, as a remainder of 0.4 ms cut to 0 would make the loop spin. This stays the
        // last step of the body because a stop read here frees the loops and the client.
        pollDuringPhase(std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - meter.clock(), Micros(0))));
    }

    meter.stopped = true;
    TransferTotals totals;
    totals.elapsed = meter.clock();
    if (meter.flowing)
        totals.setUp = std::chrono::duration_cast<Micros>(*meter.flowing - meter.started);
    // Counted before the client closes, as an upload's figure is read from live handles and
    // sockets. After a stop these are already gone, and the count falls back on the last tick's
    // value if that is higher.
    totals.bytes = countedBytes();
    totals.moved = meter.bytes;
    // Closing aborts every request in flight at once, so nothing is left to wait for.
    closeClient();
    totals.failures = meter.failures;
    totals.error = meter.lastError;
    if (meter.accepted == 0)
        totals.httpError = meter.httpError;
    return totals;
}

QByteArray TransferWorker::downloadUrl(const QUrl& base, qint64 bytes)
{
    QUrl url = base;
    url.setPath(QStringLiteral("/__down"));
    // Replaces any query the base address carried.
    url.setQuery(QStringLiteral("bytes=%1").arg(bytes));
    return url.toEncoded();
}

// Waits on curl's sockets and the inbox together, so a stop interrupts the wait. On return
// m_client may be null.
void TransferWorker::pollDuringPhase(std::chrono::milliseconds timeout)
{
    curl_waitfd inbox{m_inbox->fd(), CURL_WAIT_POLLIN, 0};
    curl_multi_poll(m_client, &inbox, 1, int(timeout.count()), nullptr);
    if (!(inbox.revents & CURL_WAIT_POLLIN))
        return;
    for (WorkerMessage& message : m_inbox->takeAll()) {
        if (std::holds_alternative<StopRequest>(message))
            stop();
        else
            m_backlog.push_back(std::move(message));
    }
}

qint64 TransferWorker::countedBytes()
{
    if (!m_start->upload)
        return m_meter->bytes;
    // For example, 1,000,000 delivered plus 300,000 in flight, less 100,000 unacknowledged, counts
    // 1,200,000.
    qint64 sent = m_meter->delivered;
    for (const auto& loop : m_loops) {
        // Until a restarted request's first perform, curl still answers the previous request's
        // count; what this request has handed over bounds it.
        curl_off_t uploaded = 0;
        if (loop->inFlight && curl_easy_getinfo(loop->easy, CURLINFO_SIZE_UPLOAD_T, &uploaded) == CURLE_OK)
            sent += std::min(qint64(uploaded), loop->sent);
    }
    // SIOCOUTQ: bytes written to the socket that the peer has not acknowledged yet (a few of
    // them TLS framing, which only makes the estimate cautious).
    for (const curl_socket_t socket : m_sockets) {
        int unacknowledged = 0;
        if (::ioctl(socket, SIOCOUTQ, &unacknowledged) == 0)
            sent -= unacknowledged;
    }
    // The estimate can dip when send queues fill, so the highest value so far is kept.
    m_meter->counted = std::max(m_meter->counted, sent);
    return m_meter->counted;
}

curl_socket_t TransferWorker::onOpenSocket(void* worker, curlsocktype, curl_sockaddr* address)
{
    const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket != CURL_SOCKET_BAD)
        static_cast<TransferWorker*>(worker)->m_sockets.push_back(socket);
    return socket;
}

int TransferWorker::onCloseSocket(void* worker, curl_socket_t socket)
{
    // Forgotten before it is closed: the system may reuse the number at once, and countedBytes
    // would then query a stranger's descriptor.
    std::erase(static_cast<TransferWorker*>(worker)->m_sockets, socket);
    return ::close(socket);
}

// Safe to repeat, since each pointer is nulled and the loops are cleared. Easy handles leave the
// multi handle and are cleaned up before it is, and the header list goes last because curl does
// not copy it.
void TransferWorker::closeClient()
{
    for (const auto& loop : m_loops) {
        if (loop->inFlight)
            curl_multi_remove_handle(m_client, loop->easy);
        if (loop->easy)
            curl_easy_cleanup(loop->easy);
        loop->easy = nullptr;
        loop->inFlight = false;
        loop->ended = true;
    }
    m_loops.clear();
    if (m_client)
        curl_multi_cleanup(m_client);
    m_client = nullptr;
    curl_slist_free_all(std::exchange(m_uploadHeaders, nullptr));
}

} // namespace detail
