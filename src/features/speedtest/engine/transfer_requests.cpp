// A speed test phase's requests: each loop's reusable curl easy handle, its requests one after
// another (an upload's body doubling while requests finish quickly), and the curl callbacks that
// count the bytes.
#include "features/speedtest/engine/transfer_worker.h"

#include "features/speedtest/engine/speed_test_engine.h"
#include "features/speedtest/engine/transfer_errors.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace detail {

namespace {

constexpr qint64 kMaxUploadSize = 64 * 1024 * 1024;
constexpr auto kRetryPause = std::chrono::milliseconds(250);
constexpr auto kGrowBelow = std::chrono::milliseconds(900);
constexpr long kIdleConnectionSeconds = 15;

} // namespace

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
    if (!m_start->upload && m_start->byteLimit > 0) {
        // A light phase asks for no more than its bytes, shared among its connections: the
        // server then sends what was asked for, however late a loaded machine reads it (what
        // waits in the sockets' buffers has crossed the link all the same).
        const qint64 left = m_start->byteLimit - m_meter->requested;
        if (left <= 0) {
            loop.ended = true;
            return;
        }
        const qint64 share = (m_start->byteLimit + m_start->connections - 1) / m_start->connections;
        const qint64 size = std::min(left, share);
        m_meter->requested += size;
        loop.asked = size;
        loop.received = 0;
        curl_easy_setopt(loop.easy, CURLOPT_URL, downloadUrl(m_start->base, size).constData());
    }
    loop.refused.reset();
    loop.info = {};
    loop.sent = 0;
    loop.errorText[0] = '\0';
    loop.started = m_meter->age();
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
        if (m_start->upload && m_meter->age() - loop.started < kGrowBelow)
            loop.size = std::min(loop.size * 2, kMaxUploadSize);
        startRequest(loop);
        return;
    }
    // What a failed light request did not bring may be asked for again.
    m_meter->requested -= loop.asked - loop.received;
    loop.asked = loop.received = 0;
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
    loop.received += qint64(length);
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
