/*
 * Runs transfer phases on one worker thread and lets coroutines wait for them. spawn starts the
 * thread and suspends until receiveWorker hands over the inbox or receiveExit reports an early
 * end; run posts a phase to that inbox and suspends until receiveTotals or receiveExit settles it.
 * No lock guards the members, so the receive methods must be called on the thread that uses run
 * and stop. Once the inbox is closed, they ignore whatever still arrives.
 */
#include "features/speedtest/engine/transfer_thread.h"

#include "core/app_log.h"
#include "features/speedtest/engine/transfer_worker.h"
#include "features/speedtest/engine/worker_inbox.h"

#include <QCoro/QCoroSignal>

using detail::Micros;
using detail::StopRequest;

TransferThread::TransferThread(ServerInfoHandler reportServerInfo) : m_reportServerInfo(std::move(reportServerInfo))
{
}

TransferThread::~TransferThread()
{
    // Joining blocks until the worker returns, so the stop request has to go first.
    stop();
    if (m_thread.joinable())
        m_thread.join();
}

QCoro::Task<std::unique_ptr<TransferThread>> TransferThread::spawn(ServerInfoHandler reportServerInfo, bool exitOnStart)
{
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<TransferThread> thread(new TransferThread(std::move(reportServerInfo)));
    std::optional<SpeedTestError> startError;
    try {
        thread->m_thread = std::thread(&detail::TransferWorker::entryPoint, thread.get(), exitOnStart);
    } catch (const std::system_error& error) {
        startError = SpeedTestError(SpeedTestError::Kind::other, QString::fromLocal8Bit(error.what()));
    }
    if (startError) {
        thread->m_inboxClosed = true;
        throw *startError;
    }
    // The flags come first, since a signal emitted before the await would never wake it.
    if (!thread->m_ready && !thread->m_startError)
        co_await qCoro(thread.get(), &TransferThread::readySettled);
    if (thread->m_startError)
        throw *thread->m_startError;
    co_return thread;
}

// One phase at a time: m_pending, m_outcome and m_onTick hold a single phase, and a second call
// before the first completes would overwrite them.
QCoro::Task<TransferTotals> TransferThread::run(TransferStart start, TickHandler onTick)
{
    if (m_stopped)
        co_return TransferTotals{};
    if (!m_worker)
        throw SpeedTestError(SpeedTestError::Kind::other, QStringLiteral("Speed test worker has exited"));
    m_pending = true;
    m_outcome.reset();
    m_onTick = std::move(onTick);
    m_worker->post(std::move(start));
    co_await qCoro(this, &TransferThread::phaseSettled);
    auto outcome = std::move(*m_outcome);
    m_outcome.reset();
    if (const auto* error = std::get_if<SpeedTestError>(&outcome))
        throw *error;
    co_return std::get<TransferTotals>(outcome);
}

void TransferThread::stop()
{
    if (m_stopped)
        return;
    // With no worker yet, this flag alone carries the request until receiveWorker posts it.
    m_stopped = true;
    if (m_worker)
        m_worker->post(StopRequest{});
}

void TransferThread::receiveWorker(std::shared_ptr<detail::WorkerInbox> worker)
{
    if (m_inboxClosed)
        return;
    m_worker = std::move(worker);
    if (m_stopped) // stopped before it was ready
        m_worker->post(StopRequest{});
    m_ready = true;
    Q_EMIT readySettled();
}

void TransferThread::receiveTick(Micros t, qint64 bytes)
{
    if (!m_inboxClosed && m_onTick)
        m_onTick(t, bytes);
}

void TransferThread::receiveServerInfo(const ServerInfo& info)
{
    if (!m_inboxClosed && m_reportServerInfo)
        m_reportServerInfo(info);
}

void TransferThread::receiveTotals(const TransferTotals& totals)
{
    if (!m_inboxClosed && endPhase())
        settlePhase(totals);
}

void TransferThread::receiveUncaughtError(const QString& error, const QString& stack)
{
    if (!m_inboxClosed)
        AppLog::instance().e(QStringLiteral("Uncaught error"), error, stack);
}

void TransferThread::receiveExit()
{
    if (m_inboxClosed)
        return;
    m_worker.reset();
    m_inboxClosed = true;
    const SpeedTestError error(SpeedTestError::Kind::other, QStringLiteral("Speed test worker exited"));
    if (!m_ready) {
        m_startError = error;
        Q_EMIT readySettled();
    }
    if (endPhase()) {
        // A phase cut short by stop completes with empty totals; an unrequested exit makes run
        // throw.
        if (m_stopped)
            settlePhase(TransferTotals{});
        else
            settlePhase(error);
    }
}

// Answers whether a phase was waiting, and clears that: after totals have settled a phase, a
// following exit gets false and settles nothing.
bool TransferThread::endPhase()
{
    m_onTick = nullptr;
    return std::exchange(m_pending, false);
}

void TransferThread::settlePhase(std::variant<TransferTotals, SpeedTestError> outcome)
{
    // Stored before the signal, as run reads m_outcome as soon as it resumes.
    m_outcome = std::move(outcome);
    Q_EMIT phaseSettled();
}
