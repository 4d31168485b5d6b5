/*
 * Runs a speed test as coroutines: a latency measurement first, then download and upload phases
 * through one shared implementation. The latency step warms up the server, resolves its address
 * and keeps that address, which the transfer phases need to probe latency under load. The phases
 * share one transfer thread, created by the first of them. Data use and server facts add up across
 * the steps. Failures are thrown, whereas a cancelled transfer phase returns 0, so callers must
 * not take that for a measured speed.
 */
#include "features/speedtest/engine/speed_test_engine.h"

#include "core/app_config.h"
#include "core/http_request.h"
#include "features/speedtest/engine/load_probe.h"
#include "features/speedtest/engine/phase_speed.h"
#include "features/speedtest/engine/tcp_connect_timer.h"
#include "features/speedtest/engine/transfer_thread.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QFutureWatcher>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QtConcurrent/QtConcurrentRun>
#include <QThreadPool>
#include <QTimer>
#include <QUrlQuery>

#include <chrono>

namespace {

constexpr int kAttempts = 17; // a warm-up connect, then 16 samples
constexpr qint64 kWarmUpBytes = 600;
constexpr qint64 kConnectBytes = 240;

// Lookups and connects block their thread, so they get a pool of their own instead of taking
// threads from the global one. A lookup given up on after its time limit still occupies a thread
// until it returns. The pool is never deleted, because its destructor would wait for such a call
// at exit.
QThreadPool& probePool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(2);
        return p;
    }();
    return *pool;
}

// A request aborted by `cancel` ends up here too and counts as a network error.
SpeedTestError errorOf(const QNetworkReply& reply)
{
    switch (reply.error()) {
    case QNetworkReply::SslHandshakeFailedError:
        return {SpeedTestError::Kind::tls, reply.errorString(), reply.url()};
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return {SpeedTestError::Kind::network, reply.errorString(), reply.url()};
    default:
        return {SpeedTestError::Kind::other, reply.errorString(), reply.url()};
    }
}

} // namespace

QUrl SpeedTestEngine::defaultBase()
{
    QUrl base;
    base.setScheme(QStringLiteral("https"));
    base.setHost(appconfig::speedTestHost());
    return base;
}

SpeedTestEngine::SpeedTestEngine(std::chrono::seconds duration, QUrl base, ProbeLimits limits, QObject* parent)
    : QObject(parent), m_duration(duration), m_base(std::move(base)), m_limits(limits)
{
}

SpeedTestEngine::~SpeedTestEngine()
{
    cancel();
}

ServerInfo SpeedTestEngine::serverInfoOf(const QNetworkReply& reply)
{
    const auto header = [&reply](const char* name) -> std::optional<QString> {
        // An absent header stays unset instead of becoming an empty string, so that `merge` can
        // still take the value from a later response.
        if (!reply.hasRawHeader(name))
            return std::nullopt;
        return firstHeaderValue(reply.rawHeader(name));
    };
    return {header("cf-meta-city"), header("cf-meta-ip"), header("cf-ray")};
}

void SpeedTestEngine::cancel()
{
    // Set before anything is aborted, so that a coroutine resumed by the abort already sees it.
    m_cancelled = true;
    // Aborting a reply emits its finished signal, which can resume `warmUp` and make it edit
    // `m_inFlight`. Taking the list out first keeps the loop on a copy that nobody changes.
    const QList<QPointer<QNetworkReply>> inFlight = std::exchange(m_inFlight, {});
    for (const QPointer<QNetworkReply>& reply : inFlight) {
        if (reply)
            reply->abort();
    }
    if (m_transfers)
        m_transfers->stop();
}

QCoro::Task<void> SpeedTestEngine::warmUp()
{
    QNetworkAccessManager network;
    QUrl url = m_base;
    url.setPath(QStringLiteral("/__down"));
    url.setQuery(QStringLiteral("bytes=0"));
    QNetworkRequest request = httpRequest(url, kUserAgent, BodyEncoding::identity); // bodies are counted
    if (!m_caFile.isEmpty()) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.addCaCertificates(m_caFile);
        request.setSslConfiguration(tls);
    }
    QNetworkReply* reply = network.get(request);
    m_inFlight << reply;

    // Three steps, ten seconds each: sending the request, the response head, the (empty) body.
    ReplyDeadline step(reply, m_limits.warmUpStep);
    // Each step gets the full time again, so a slow but advancing request is not cut off by the
    // time its earlier steps took.
    const auto nextStep = [&step, this] {
        step.restart(m_limits.warmUpStep);
    };
    QObject::connect(reply, &QNetworkReply::requestSent, reply, nextStep);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, nextStep);
    co_await qCoro(reply).waitForFinished();
    step.stop();
    m_inFlight.removeAll(reply);
    // Deletion waits for the event loop, and nothing below suspends, so the reply can still be
    // read to the end of this function.
    reply->deleteLater();

    const bool timedOut = step.expired();
    const bool failed = timedOut || reply->error() != QNetworkReply::NoError;
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (timedOut)
        throw SpeedTestError(SpeedTestError::Kind::timeout, QStringLiteral("The server did not answer in time"), url);
    // Qt reports a 404 as an error as well, but it carries a status code: the server was reached,
    // which is all the warm-up needs. A timeout throws even when the head had arrived.
    if (failed && !answered) // the status code itself is not examined
        throw errorOf(*reply);
    m_dataUsed += kWarmUpBytes;
    m_server.merge(serverInfoOf(*reply));
}

QCoro::Task<LatencyResult> SpeedTestEngine::measureLatency(std::function<void(double, double)> onSample)
{
    co_await warmUp();
    if (m_cancelled)
        co_return LatencyResult{};

    // Resolve the host; the first IPv4 address, else the first address.
    QFutureWatcher<QHostInfo> lookup;
    // The host is copied into the task, because the lookup may outlive this coroutine's wait for
    // it.
    lookup.setFuture(QtConcurrent::run(&probePool(), [host = m_base.host()] { return QHostInfo::fromName(host); }));
    const auto resolved = co_await qCoro(&lookup, &QFutureWatcherBase::finished, m_limits.resolve);
    if (!resolved)
        throw SpeedTestError(SpeedTestError::Kind::timeout, QStringLiteral("Looking up the server took too long"));
    const QHostInfo info = lookup.result();
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
        throw SpeedTestError(SpeedTestError::Kind::network, info.errorString());
    const QList<QHostAddress> addresses = info.addresses();
    const auto v4 = std::find_if(addresses.begin(), addresses.end(),
                                 [](const QHostAddress& a) { return a.protocol() == QAbstractSocket::IPv4Protocol; });
    const QHostAddress address = v4 != addresses.end() ? *v4 : addresses.constFirst();
    // A port given in the base address wins; otherwise the scheme decides.
    const quint16 port = quint16(m_base.port(m_base.scheme() == u"http" ? 80 : 443));
    // `measure` starts its load probe only when this is set, so a phase run without a successful
    // lookup before it yields no latency under load.
    m_probeTarget = {address, port};

    QList<double> samples;
    int failures = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (m_cancelled)
            break;
        // Built before the co_await: g++ 12 loses temporaries of an awaited expression.
        QFuture<ConnectOutcome> connecting = QtConcurrent::run(
            &probePool(), [address, port, timeout = m_limits.connect] { return timedConnect(address, port, timeout); });
        const ConnectOutcome outcome = co_await connecting;
        if (outcome.micros < 0) {
            // A failure after cancelling is not counted. Samples taken before it still give a
            // result; with none, the check after the loop throws.
            if (m_cancelled)
                break;
            // Three failures are tolerated over the whole run, not in a row, and the warm-up
            // connect counts among them. The fourth ends the measurement.
            if (++failures == 4)
                throw SpeedTestError(SpeedTestError::Kind::network, outcome.error);
            continue; // the attempt's number is used up
        }
        m_dataUsed += kConnectBytes;
        if (attempt == 0)
            continue; // a warm-up connect: discarded, no pause
        const double sample = double(outcome.micros) / 1000.0;
        samples << sample;
        // Progress follows the attempt's number, not the count of samples: attempt 4 reports 0.25
        // even if attempt 2 failed.
        if (onSample)
            onSample(double(attempt) / 16.0, sample);
        co_await QCoro::sleepFor(m_limits.pause);
    }
    if (samples.isEmpty())
        throw SpeedTestError(SpeedTestError::Kind::network, QStringLiteral("No latency samples"));
    // Filtered before both figures, as one retransmit would swamp the jitter: 10, 12, 11, 1011, 13
    // gives about 500 ms unfiltered, but 1.7 ms once 1011 is gone.
    const QList<double> filtered = withoutRetransmits(samples);
    co_return LatencyResult{jitterOf(filtered), median(filtered)};
}

QCoro::Task<double> SpeedTestEngine::measureDownload(ProgressHandler onProgress)
{
    return measure(std::move(onProgress), false);
}

QCoro::Task<double> SpeedTestEngine::measureUpload(ProgressHandler onProgress)
{
    return measure(std::move(onProgress), true);
}

QCoro::Task<double> SpeedTestEngine::measure(ProgressHandler onProgress, bool upload)
{
    if (m_cancelled)
        co_return 0.0;
    // Spawned by the first phase and kept for the next.
    if (!m_transfers) {
        auto readServerInfo = [this](const ServerInfo& info) {
            m_server.merge(info);
        };
        m_transfers = co_await TransferThread::spawn(readServerInfo);
    }
    // Checked again because `cancel` may have run during the spawn, when `m_transfers` was still
    // empty and there was nothing for it to stop.
    if (m_cancelled) {
        m_transfers->stop();
        co_return 0.0;
    }

    const std::chrono::milliseconds duration = m_duration;
    PhaseSpeed speed(duration, m_phaseByteLimit);
    // Refers to locals of this coroutine, which stay alive while it is suspended in `run` below.
    auto onTick = [&speed, &onProgress](std::chrono::microseconds t, qint64 bytes) {
        const PhaseSpeed::Live live = speed.tick(t, bytes);
        if (onProgress)
            onProgress(live.mbps, live.progress);
    };
    TransferStart start{upload, duration, 6, m_base, m_caFile, m_phaseByteLimit};
    std::optional<LoadProbe> probe;
    if (m_probeTarget)
        probe.emplace(m_probeTarget->address, m_probeTarget->port, m_limits.connect);
    // The probe starts with the phase; its samples count as under load from the speed's ramp on,
    // which begins once the connections have brought their first byte.
    std::chrono::microseconds setUp{0};
    // Runs on every way out, including a cancel or a throw, so the probe never outlives its phase.
    // It is declared after `probe` and `setUp` and is therefore destroyed before them.
    const auto endProbe = qScopeGuard([this, &probe, &setUp, upload, duration] {
        if (!probe)
            return;
        const std::vector<LoadProbe::Sample> samples = probe->stop();
        m_dataUsed += kConnectBytes * qint64(samples.size());
        // Samples are timed from the probe's start, but the ramp from the first byte, so the
        // set-up time is added. With 400 ms of set-up and a 10 s phase, whose ramp is 2 s, samples
        // count as loaded from 2,400 ms.
        const auto flowingFrom = std::chrono::ceil<std::chrono::milliseconds>(setUp);
        (upload ? m_loadedUpload : m_loadedDownload) =
            LoadProbe::loadedLatency(samples, flowingFrom, flowingFrom + PhaseSpeed::rampFor(duration));
    });
    const TransferTotals totals = co_await m_transfers->run(start, onTick);
    setUp = totals.setUp;
    m_dataUsed += totals.moved; // also what a cancelled phase moved
    // Comes before the error checks, so that requests broken off by cancelling are not reported as
    // a failed transfer.
    if (m_cancelled)
        co_return 0.0;
    if (totals.httpError)
        throw *totals.httpError;
    // Failed requests matter only when nothing was moved; otherwise the bytes that did count still
    // give a figure. An HTTP error is thrown regardless.
    if (totals.bytes == 0 && totals.failures > 0)
        throw totals.error.value_or(
            SpeedTestError(SpeedTestError::Kind::network, QStringLiteral("Transfer failed"), start.base));
    // Nothing arrived (or was taken) before the phase's time ran out, without a failed request:
    // a server that holds the connections open but sends nothing. No figure, not 0 Mbps.
    const std::optional<double> mbps = speed.finalMbps(totals.elapsed, totals.bytes);
    if (!mbps)
        throw SpeedTestError(SpeedTestError::Kind::timeout,
                             upload ? QStringLiteral("No upload data was taken in time")
                                    : QStringLiteral("No download data arrived in time"),
                             start.base);
    co_return *mbps;
}
