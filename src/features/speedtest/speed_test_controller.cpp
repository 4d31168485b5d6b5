/*
 * Takes one speed test from the network check through latency, download, upload and storing, and
 * keeps the figures that a screen reads after changed(). start() learns the network kind, makes an
 * engine and hands it to measure(), which fills the figures phase by phase; an exception there
 * comes back to start(), which passes it to fail(). The member m_engine marks the current run:
 * both coroutines hold their own share of the engine and compare it with the member after a wait.
 * So cancel() can drop a run at once, and its suspended coroutine ends later without touching the
 * display.
 */
#include "features/speedtest/speed_test_controller.h"

#include "core/app_log.h"
#include "core/kept_call.h"
#include "features/history/history_controller.h"

#include <QDateTime>
#include <QPointer>

namespace {

// Rethrows the stored exception to get its type back and picks the text for the page. A
// SpeedTestError of kind other leaves its handler without returning, so it gets the generic text
// like any foreign exception.
QString userMessageFor(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const SpeedTestError& error) {
        // Same wording as SpeedTestController::kUnreachableMessage.
        if (error.kind() != SpeedTestError::Kind::other)
            return SpeedTestController::tr("Couldn't reach the test server. Check your connection and try again.");
    } catch (...) {
    }
    // Same wording as SpeedTestController::kGenericMessage.
    return SpeedTestController::tr("Something went wrong during the test. Please try again.");
}

// Gives the raw failure text for the log and errorDetail(). SpeedTestError has to be caught before
// std::exception, its base, or the text would come from what() instead.
QString textOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const SpeedTestError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

SpeedTestController::SpeedTestController(NetworkKind networkKind, ResultStore store, EngineFactory makeEngine,
                                         QObject* parent)
    : QObject(parent), m_networkKind(std::move(networkKind)), m_store(std::move(store)),
      m_makeEngine(std::move(makeEngine))
{
    if (!m_makeEngine)
        m_makeEngine = [](std::chrono::seconds duration) {
            return std::make_unique<SpeedTestEngine>(duration);
        };
}

// The lambda holds history by reference, so the history controller has to outlive this one.
SpeedTestController::SpeedTestController(HistoryController& history, NetworkKind networkKind, EngineFactory makeEngine,
                                         QObject* parent)
    : SpeedTestController(
          std::move(networkKind), [&history](SpeedTestResult result) { return history.add(std::move(result)); },
          std::move(makeEngine), parent)
{
}

SpeedTestController::~SpeedTestController()
{
    if (m_engine)
        m_engine->cancel();
}

bool SpeedTestController::measuring() const
{
    return m_phase == TestPhase::latency || m_phase == TestPhase::download || m_phase == TestPhase::upload;
}

bool SpeedTestController::busy() const
{
    return m_checking || measuring();
}

// Clears the figures of the previous run. The phase, the network type and the smoothing state
// stay: start() and measure() set those at their own points.
void SpeedTestController::reset()
{
    m_live = 0;
    m_progress = 0;
    m_ping.reset();
    m_jitter.reset();
    m_loadedPingDown.reset();
    m_loadedPingUp.reset();
    m_download.reset();
    m_upload.reset();
    m_downSeries.clear();
    m_upSeries.clear();
    m_colo.reset();
    m_error.reset();
    m_errorDetail.clear();
    m_lastResult.reset();
}

// Moving average of 60% old value and 40% new sample; the first sample after m_ema is reset passes
// unchanged. Samples of 100 and then 50 show as 100 and 0.6 * 100 + 0.4 * 50 = 80.
double SpeedTestController::smooth(double x)
{
    m_ema = m_ema ? 0.6 * *m_ema + 0.4 * x : x;
    return *m_ema;
}

// True once this engine's run may no longer change the display: it was cancelled, or m_engine is
// empty or holds another engine. It reads a member, so coroutines and callbacks test their
// QPointer first.
bool SpeedTestController::stale(const std::shared_ptr<SpeedTestEngine>& engine) const
{
    return engine->cancelled() || m_engine != engine;
}

QCoro::Task<void> SpeedTestController::start(int seconds, bool light)
{
    if (busy())
        co_return;
    reset();

    QPointer<SpeedTestController> self(this);
    m_checking = true;
    std::exception_ptr checkFailure;
    QString kind;
    try {
        QCoro::Task<QString> asking = callKept(m_networkKind);
        kind = co_await std::move(asking);
    } catch (...) {
        // Kept until m_checking and the cancel flag are cleared; thrown on at once, it would leave
        // busy() true and block later starts.
        checkFailure = std::current_exception();
    }
    if (!self)
        co_return;
    m_checking = false;
    // Taken however the check ended: a cancel left standing would silently end the next start.
    const bool cancelled = std::exchange(m_cancelRequested, false);
    if (checkFailure)
        std::rethrow_exception(checkFailure);
    m_networkType = kind;
    m_networkName = m_networkNameOf ? m_networkNameOf() : QString();
    // cancel() has already set the phase to idle, so a run cancelled during the check ends here
    // without an engine, even when the network is "none".
    if (cancelled)
        co_return;
    if (m_networkType == u"none") {
        m_phase = TestPhase::failed;
        // Same wording as kOfflineMessage.
        m_error = tr("You are offline. Connect to Wi‑Fi or Ethernet and try again.");
        Q_EMIT changed();
        co_return;
    }

    m_light = light || (m_networkType == u"mobile" && m_lightOnMobile && m_lightOnMobile());
    const std::shared_ptr<SpeedTestEngine> engine = m_makeEngine(std::chrono::seconds(seconds));
    if (m_light)
        engine->setPhaseByteLimit(SpeedTestEngine::kLightPhaseBytes);
    m_engine = engine;
    AppLog::instance().i(QStringLiteral("Speed test start: %1, %2s per direction%3")
                             .arg(m_networkType)
                             .arg(seconds)
                             .arg(m_light ? QStringLiteral(", light") : QString()));
    m_phase = TestPhase::latency;
    Q_EMIT changed();

    std::exception_ptr failure;
    try {
        // Tasks are made before they are awaited: g++ 12 mishandles temporaries in co_await.
        QCoro::Task<void> running = measure(engine);
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure of a cancelled or replaced run is dropped, as it would overwrite the idle state or
    // a newer run. measure() includes the storing, so a store that throws ends up here too.
    if (self && failure && !stale(engine))
        fail(failure);
    // However the run ended: its engine (and the engine's worker thread) goes with it.
    engine->cancel();
    // After a cancel, a newer run may have put its own engine here, and that one must stay.
    if (self && m_engine == engine)
        m_engine.reset();
}

// The engine comes by value so that the coroutine frame owns a share: cancel() may reset m_engine
// during a wait, and the reference e still stays valid.
QCoro::Task<void> SpeedTestController::measure(std::shared_ptr<SpeedTestEngine> engine)
{
    QPointer<SpeedTestController> self(this);
    SpeedTestEngine& e = *engine;

    auto onSample = [this, self, engine](double progress, double ms) {
        if (!self || stale(engine))
            return;
        m_progress = progress;
        m_ping = ms;
        m_colo = engine->server().colo;
        Q_EMIT changed();
    };
    QCoro::Task<LatencyResult> latencyTask = e.measureLatency(onSample);
    const LatencyResult latency = co_await std::move(latencyTask);
    if (!self || stale(engine))
        co_return;
    m_ping = latency.ping;
    m_jitter = latency.jitter;
    m_phase = TestPhase::download;
    m_progress = 0;
    Q_EMIT changed();
    m_ema.reset();

    auto onDownload = [this, self, engine](double mbps, double fraction) {
        if (!self || stale(engine))
            return;
        m_live = smooth(mbps);
        m_progress = fraction;
        m_downSeries << m_live;
        Q_EMIT changed();
    };
    QCoro::Task<double> downloadTask = e.measureDownload(onDownload);
    const double download = co_await std::move(downloadTask);
    if (!self || stale(engine))
        co_return;
    m_download = download;
    m_loadedPingDown = e.loadedDownloadLatency();
    m_phase = TestPhase::upload;
    // Without this the download speed would leak into the first upload figures: after 200 down, a
    // first 20 up would show as 0.6 * 200 + 0.4 * 20 = 128.
    m_ema.reset();
    m_live = 0;
    m_progress = 0;
    Q_EMIT changed();

    auto onUpload = [this, self, engine](double mbps, double fraction) {
        if (!self || stale(engine))
            return;
        // Progress moves from the first sample on: one at 0.05 changes only this, one at 0.08 also
        // enters the average and the series.
        m_progress = fraction;
        // The first moments of an upload mostly measure buffers filling: not shown.
        if (fraction >= 0.08) {
            m_live = smooth(mbps);
            m_upSeries << m_live;
        }
        Q_EMIT changed();
    };
    QCoro::Task<double> uploadTask = e.measureUpload(onUpload);
    const double upload = co_await std::move(uploadTask);
    if (!self || stale(engine))
        co_return;
    m_upload = upload;
    m_loadedPingUp = e.loadedUploadLatency();
    m_live = 0;

    const ServerFacts& server = e.server();
    QString done = QStringLiteral("Speed test done: ping %1 ms, jitter %2 ms, down %3 Mbps, up %4 Mbps, server %5")
                       .arg(QString::number(*m_ping, 'f', 1), QString::number(*m_jitter, 'f', 1),
                            QString::number(*m_download, 'f', 2), QString::number(*m_upload, 'f', 2),
                            server.colo.value_or(QStringLiteral("null")));
    if (m_loadedPingDown || m_loadedPingUp) {
        const auto ms = [](const std::optional<double>& value) {
            return value ? QString::number(*value, 'f', 1) : QStringLiteral("--");
        };
        done += QStringLiteral(", latency under load %1/%2 ms").arg(ms(m_loadedPingDown), ms(m_loadedPingUp));
    }
    AppLog::instance().i(done);
    m_colo = server.colo;

    SpeedTestResult result;
    result.timestamp = QDateTime::currentDateTime();
    result.download = *m_download;
    result.upload = *m_upload;
    result.ping = *m_ping;
    result.jitter = m_jitter.value_or(0);
    result.net = m_networkType;
    result.server = server.city ? server.city : server.colo;
    result.ip = server.ip;
    result.dataUsed = e.dataUsed();
    result.loadedPingDown = m_loadedPingDown;
    result.loadedPingUp = m_loadedPingUp;
    if (!m_networkName.isEmpty())
        result.networkName = m_networkName;
    result.light = m_light;
    QCoro::Task<SpeedTestResult> storing = callKept(m_store, std::move(result));
    const SpeedTestResult stored = co_await std::move(storing);
    // Compares m_engine alone instead of calling stale(): dispose() cancels the engine but leaves
    // it in the member, so a result being stored at that moment is still taken over.
    if (!self || m_engine != engine)
        co_return; // cancelled while saving
    m_lastResult = stored;
    m_phase = TestPhase::done;
    Q_EMIT changed();
}

// Figures measured before the failure stay, such as the ping when the download breaks; only the
// live speed returns to 0.
void SpeedTestController::fail(const std::exception_ptr& failure)
{
    m_phase = TestPhase::failed;
    m_live = 0;
    m_error = userMessageFor(failure);
    m_errorDetail = textOf(failure);
    AppLog::instance().e(QStringLiteral("Speed test failed"), m_errorDetail);
    Q_EMIT changed();
}

void SpeedTestController::cancel()
{
    // During the network check there is no engine to cancel yet, so the wish is noted and start()
    // acts on it after the wait.
    if (m_checking && !m_engine)
        m_cancelRequested = true;
    if (m_engine)
        m_engine->cancel();
    m_engine.reset();
    m_phase = TestPhase::idle;
    m_live = 0;
    Q_EMIT changed();
}

// Unlike cancel(), it leaves m_engine and the phase as they are and emits nothing; start()
// releases the engine when the run winds down.
void SpeedTestController::dispose()
{
    if (m_engine)
        m_engine->cancel();
    disconnect(this, nullptr, nullptr, nullptr);
}
