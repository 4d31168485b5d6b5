#pragma once

#include "features/speedtest/engine/server_info.h"
#include "features/speedtest/engine/speed_test_error.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <variant>

/// What the worker is asked to do for one phase.
struct TransferStart {
    bool upload = false;
    std::chrono::milliseconds duration{0};
    int connections = 6;
    QUrl base;
    /// Certificate authorities to trust besides the system's (a private or test server); empty
    /// for none. Certificates are always verified.
    QString caFile;
    /// The phase ends once it has moved this many bytes, if its time is not up first; 0: no limit.
    qint64 byteLimit = 0;
};

/// The end of one phase, as the worker reports it.
struct TransferTotals {
    std::chrono::microseconds elapsed{0}; ///< from the first byte that moved (0: none did)
    std::chrono::microseconds setUp{0};   ///< from the phase's start to that first byte
    /// What counts toward the speed: bytes received, or bytes of upload bodies the server has
    /// acknowledged (never what still waits in a send queue).
    qint64 bytes = 0;
    /// What the phase moved, for the data used: bytes received, or handed to the connections.
    qint64 moved = 0;
    int failures = 0;
    std::optional<SpeedTestError> error;     ///< the last counted failure's
    std::optional<SpeedTestError> httpError; ///< a non-200 answer, when no request got a 200
};

namespace detail {
class TransferWorker;
class WorkerInbox;
} // namespace detail

/// The engine's handle on the thread that moves the speed test's bytes. The two sides share no
/// state: the worker posts plain values (ticks, server facts, totals, error reports, its exit)
/// into this object's event queue, which keeps their order, and takes `TransferStart` and stop
/// requests from its own inbox. One thread per test run; `stop` ends it for good.
class TransferThread : public QObject
{
    Q_OBJECT
public:
    using ServerInfoHandler = std::function<void(const ServerInfo&)>;
    /// `bytes` counts as TransferTotals::bytes does.
    using TickHandler = std::function<void(std::chrono::microseconds t, qint64 bytes)>;

    /// Starts the worker and completes once it is ready. Throws SpeedTestError when it cannot
    /// be started or ends before it is ready. `exitOnStart` makes the worker end without a word
    /// when a phase starts: how tests see a worker that dies.
    static QCoro::Task<std::unique_ptr<TransferThread>> spawn(ServerInfoHandler reportServerInfo,
                                                              bool exitOnStart = false);
    /// Stops the worker and waits for its thread to end.
    ~TransferThread() override;

    /// Runs one phase; `onTick` hears its progress every 150 ms. After `stop` it completes at once
    /// with zero totals. Throws "Speed test worker has exited" when the worker is gone, and
    /// "Speed test worker exited" when it ends during the phase.
    QCoro::Task<TransferTotals> run(TransferStart start, TickHandler onTick);
    /// Asks the worker to end (a running phase still reports its totals first). Idempotent.
    void stop();
    bool stopped() const { return m_stopped; }

Q_SIGNALS:
    // What this object's own coroutines await. Plain signals, not private ones: a coroutine
    // awaiting a signal takes each of its arguments, and Qt passes none for QPrivateSignal.
    void readySettled();
    void phaseSettled();

private:
    friend class detail::TransferWorker;
    explicit TransferThread(ServerInfoHandler reportServerInfo);

    // What the worker posts here, in the order it sent it.
    void receiveWorker(std::shared_ptr<detail::WorkerInbox> worker);
    void receiveTick(std::chrono::microseconds t, qint64 bytes);
    void receiveServerInfo(const ServerInfo& info);
    void receiveTotals(const TransferTotals& totals);
    void receiveUncaughtError(const QString& error, const QString& stack);
    void receiveExit();

    bool endPhase();
    void settlePhase(std::variant<TransferTotals, SpeedTestError> outcome);

    ServerInfoHandler m_reportServerInfo;
    bool m_inboxClosed = false;
    bool m_ready = false;
    std::optional<SpeedTestError> m_startError;
    std::shared_ptr<detail::WorkerInbox> m_worker;
    bool m_stopped = false;
    TickHandler m_onTick;
    bool m_pending = false;
    std::optional<std::variant<TransferTotals, SpeedTestError>> m_outcome;
    std::thread m_thread;
};
