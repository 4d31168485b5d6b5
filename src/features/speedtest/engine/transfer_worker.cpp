#include "features/speedtest/engine/transfer_worker.h"

#include "core/app_log.h"
#include "features/speedtest/engine/speed_test_engine.h"
#include "features/speedtest/engine/transfer_errors.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <random>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace detail {

namespace {

constexpr qint64 kDownloadBytes = 50'000'000;
constexpr qint64 kMaxUploadSize = 64 * 1024 * 1024;
constexpr auto kTickInterval = std::chrono::milliseconds(150);
constexpr auto kRetryPause = std::chrono::milliseconds(250);
constexpr auto kGrowBelow = std::chrono::milliseconds(900);
constexpr long kConnectTimeoutMs = 8000;
constexpr long kIdleConnectionSeconds = 15;
constexpr long kMaxConnectionsPerHost = 8;

} // namespace

void TransferWorker::entryPoint(TransferThread* engine, bool exitOnStart)
{
    pthread_setname_np(pthread_self(), "speed test");
    try {
        auto inbox = std::make_shared<WorkerInbox>();
        TransferWorker worker(engine, inbox, exitOnStart);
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
        if (m_backlog.empty()) {
            pollfd waiting{m_inbox->fd(), POLLIN, 0};
            if (::poll(&waiting, 1, -1) < 0 && errno != EINTR)
                throw std::system_error(errno, std::generic_category(), "Waiting for work failed");
            m_backlog = m_inbox->takeAll();
        }
        while (!m_backlog.empty() && !m_ended) {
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
        totals = TransferTotals{};
        totals.failures = 1;
        totals.error = carried(failure);
        closeClient();
    }
    m_busy = false;
    send([totals](TransferThread& e) { e.receiveTotals(totals); });
    if (m_stopping)
        m_ended = true;
}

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
        for (qsizetype i = 0; i < m_chunk.size(); i += 8) {
            const std::uint64_t value = noise();
            std::memcpy(m_chunk.data() + i, &value, 8);
        }
    }
    QUrl url = start.base;
    url.setPath(start.upload ? QStringLiteral("/__up") : QStringLiteral("/__down"));
    url.setQuery(start.upload ? QString() : QStringLiteral("bytes=%1").arg(kDownloadBytes));
    m_url = url.toEncoded();

    m_client = curl_multi_init();
    if (!m_client)
        throw SpeedTestError(SpeedTestError::Kind::other, QStringLiteral("Could not create an HTTP client"));
    curl_multi_setopt(m_client, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
    curl_multi_setopt(m_client, CURLMOPT_PIPELINING, long(CURLPIPE_NOTHING));

    Meter meter(start.duration, start.byteLimit);
    m_meter = &meter;
    m_start = &start;
    const auto forgetPhase = qScopeGuard([this] {
        m_meter = nullptr;
        m_start = nullptr;
    });
    for (int i = 0; i < start.connections; ++i) {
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
            while (nextTick <= now)
                nextTick += kTickInterval;
        }
        const bool allEnded = std::all_of(m_loops.begin(), m_loops.end(), [](const auto& l) { return l->ended; });
        if (allEnded || now >= start.duration || meter.over())
            break;

        Micros wake = std::min<Micros>(nextTick, start.duration);
        const auto steadyNow = SteadyClock::now();
        for (const auto& loop : m_loops) {
            if (!loop->retryAt)
                continue;
            if (*loop->retryAt <= steadyNow) {
                loop->retryAt.reset();
                startRequest(*loop);
            } else {
                wake = std::min(wake, now + std::chrono::duration_cast<Micros>(*loop->retryAt - steadyNow));
            }
        }
        pollDuringPhase(std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - meter.clock(), Micros(0))));
    }

    meter.stopped = true;
    TransferTotals totals;
    totals.elapsed = meter.clock();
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
    std::erase(static_cast<TransferWorker*>(worker)->m_sockets, socket);
    return ::close(socket);
}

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

void TransferWorker::setUpHandle(Loop& loop)
{
    loop.easy = curl_easy_init();
    if (!loop.easy)
        throw SpeedTestError(SpeedTestError::Kind::other, QStringLiteral("Could not create an HTTP request"));
    CURL* easy = loop.easy;
    curl_easy_setopt(easy, CURLOPT_URL, m_url.constData());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &loop);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, SpeedTestEngine::kUserAgent);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, kIdleConnectionSeconds);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, loop.errorText.data());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &TransferWorker::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &loop);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TransferWorker::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &loop);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &TransferWorker::onOpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &TransferWorker::onCloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    if (!m_start->caFile.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, QFile::encodeName(m_start->caFile).constData());
    if (m_start->upload) {
        if (!m_uploadHeaders) {
            m_uploadHeaders = curl_slist_append(nullptr, "content-type: application/octet-stream");
            // The body goes out at once; no round trip for a "100 Continue".
            m_uploadHeaders = curl_slist_append(m_uploadHeaders, "Expect:");
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_uploadHeaders);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &TransferWorker::onUploadData);
        curl_easy_setopt(easy, CURLOPT_READDATA, &loop);
        curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, long(kChunkSize));
    }
}

void TransferWorker::startRequest(Loop& loop)
{
    if (m_meter->over() || m_stopping) {
        loop.ended = true;
        return;
    }
    if (!loop.easy)
        setUpHandle(loop);
    loop.refused.reset();
    loop.info = {};
    loop.sent = 0;
    loop.errorText[0] = '\0';
    loop.started = m_meter->clock();
    if (m_start->upload)
        curl_easy_setopt(loop.easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(loop.size));
    if (curl_multi_add_handle(m_client, loop.easy) != CURLM_OK)
        throw SpeedTestError(SpeedTestError::Kind::other, QStringLiteral("Could not start an HTTP request"));
    loop.inFlight = true;
}

void TransferWorker::finished(Loop& loop, CURLcode result)
{
    curl_multi_remove_handle(m_client, loop.easy);
    loop.inFlight = false;
    std::optional<SpeedTestError> failure = loop.refused;
    if (!failure && result != CURLE_OK)
        failure = curlError(result, loop.errorText.data(), QUrl::fromEncoded(m_url));
    if (m_start->upload) {
        // An answered upload was read whole; of a failed one, what left before its connection
        // went (its send queue is gone with the socket).
        curl_off_t uploaded = 0;
        if (!failure)
            m_meter->delivered += loop.sent;
        else if (!m_meter->over() && curl_easy_getinfo(loop.easy, CURLINFO_SIZE_UPLOAD_T, &uploaded) == CURLE_OK)
            m_meter->delivered += qint64(uploaded);
    }
    if (!failure) {
        if (m_start->upload && m_meter->clock() - loop.started < kGrowBelow)
            loop.size = std::min(loop.size * 2, kMaxUploadSize);
        startRequest(loop);
        return;
    }
    // Requests cut off by the end of the phase are not failures.
    if (m_meter->over() || m_stopping) {
        loop.ended = true;
        return;
    }
    ++m_meter->failures;
    m_meter->lastError = failure;
    loop.retryAt = SteadyClock::now() + kRetryPause;
}

void TransferWorker::headReceived(Loop& loop)
{
    long status = 0;
    curl_easy_getinfo(loop.easy, CURLINFO_RESPONSE_CODE, &status);
    if (!m_start->upload && (!m_lastInfo || *m_lastInfo != loop.info)) {
        m_lastInfo = loop.info;
        send([info = loop.info](TransferThread& e) { e.receiveServerInfo(info); });
    }
    if (status == 200) {
        ++m_meter->accepted;
        return;
    }
    // The body is still read (and not counted), so the connection stays usable.
    loop.refused =
        SpeedTestError(SpeedTestError::Kind::http, QStringLiteral("HTTP %1").arg(status), QUrl::fromEncoded(m_url));
    m_meter->httpError = loop.refused;
}

std::size_t TransferWorker::onHeader(char* data, std::size_t size, std::size_t count, void* userData)
{
    auto& loop = *static_cast<Loop*>(userData);
    const std::size_t length = size * count;
    const QByteArray line = QByteArray::fromRawData(data, qsizetype(length)).trimmed();
    if (line.startsWith("HTTP/")) {
        loop.info = {}; // a new response (after an interim one)
    } else if (line.isEmpty()) {
        long status = 0;
        curl_easy_getinfo(loop.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 200)
            loop.worker->headReceived(loop);
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        const QByteArray name = line.left(colon).trimmed().toLower();
        std::optional<QString>* field = name == "cf-meta-city" ? &loop.info.city
                                        : name == "cf-meta-ip" ? &loop.info.ip
                                        : name == "cf-ray"     ? &loop.info.ray
                                                               : nullptr;
        if (field && !*field)
            *field = firstHeaderValue(line.mid(colon + 1));
    }
    return length;
}

std::size_t TransferWorker::onBody(char*, std::size_t size, std::size_t count, void* userData)
{
    auto& loop = *static_cast<Loop*>(userData);
    TransferWorker& worker = *loop.worker;
    const std::size_t length = size * count;
    if (loop.refused || worker.m_start->upload)
        return length; // drained, not counted
    worker.m_meter->bytes += qint64(length);
    if (worker.m_meter->stopped || worker.m_stopping)
        return length == 0 ? 1 : 0; // anything but `length` ends the request
    return length;
}

std::size_t TransferWorker::onUploadData(char* buffer, std::size_t size, std::size_t count, void* userData)
{
    auto& loop = *static_cast<Loop*>(userData);
    TransferWorker& worker = *loop.worker;
    // Not at the deadline itself: the phase's last count is taken before anything is cut off.
    if (worker.m_meter->stopped || worker.m_stopping)
        return CURL_READFUNC_ABORT;
    const qint64 remaining = loop.size - loop.sent;
    if (remaining <= 0)
        return 0;
    const std::size_t offset = std::size_t(loop.sent) % kChunkSize;
    const std::size_t n = std::min({size * count, kChunkSize - offset, std::size_t(remaining)});
    std::memcpy(buffer, worker.m_chunk.constData() + offset, n);
    loop.sent += qint64(n);
    worker.m_meter->bytes += qint64(n);
    return n;
}

} // namespace detail
