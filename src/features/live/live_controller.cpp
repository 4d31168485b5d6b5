#include "features/live/live_controller.h"

#include "core/app_log.h"
#include "core/kept_call.h"
#include "desktop/desktop_meter.h"

LiveController::Sources LiveController::sourcesOf(DesktopMeter& meter)
{
    return {&meter, [&meter]() -> QCoro::Task<DailyUsage> { co_return meter.today(); },
            [&meter]() -> QCoro::Task<bool> {
                co_return meter.hasMobileData();
            }};
}

LiveController::LiveController(Sources sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources)), m_rxHistory(kHistory, 0.0), m_txHistory(kHistory, 0.0)
{
    if (m_sources.stream)
        connect(m_sources.stream, &DesktopMeter::trayAvailableChanged, this, &LiveController::changed);
    subscribe();
    refresh();
    if (m_sources.hasMobileData) {
        runDetached(askHasMobile());
    }
}

LiveController::~LiveController()
{
    dispose();
}

void LiveController::subscribe()
{
    if (!m_subscription && m_sources.stream)
        m_subscription = connect(m_sources.stream, &DesktopMeter::live, this, &LiveController::onSample);
    if (!m_refreshTimer) {
        m_refreshTimer = std::make_unique<QTimer>();
        connect(m_refreshTimer.get(), &QTimer::timeout, this, &LiveController::refresh);
        m_refreshTimer->start(kRefreshMs);
    }
}

void LiveController::unsubscribe()
{
    disconnect(m_subscription);
    m_subscription = {};
    m_refreshTimer.reset();
}

void LiveController::setLifecycle(AppLifecycle state)
{
    if (m_disposed)
        return;
    switch (state) {
    case AppLifecycle::resumed:
        subscribe();
        refresh();
        break;
    case AppLifecycle::hidden:
    case AppLifecycle::paused:
        unsubscribe();
        m_topApps.setShown(false);
        break;
    case AppLifecycle::inactive:
        break;
    }
}

void LiveController::dispose()
{
    m_disposed = true;
    unsubscribe();
    m_topApps.setShown(false);
}

void LiveController::onSample(const LiveSample& sample)
{
    m_rx = sample.rx;
    m_tx = sample.tx;
    m_net = sample.net;
    m_networkName = sample.networkName;
    m_peakRx = std::max(m_peakRx, sample.rx);
    m_peakTx = std::max(m_peakTx, sample.tx);
    m_transferred += sample.rx + sample.tx;
    // Replaced, not changed in place: the views hold the old lists.
    QList<double> rx = m_rxHistory.mid(1);
    rx.append(sample.rx);
    QList<double> tx = m_txHistory.mid(1);
    tx.append(sample.tx);
    m_rxHistory = std::move(rx);
    m_txHistory = std::move(tx);
    Q_EMIT changed();
}

QCoro::Task<void> LiveController::refreshUsage()
{
    if (!m_sources.today)
        co_return;
    QPointer<LiveController> self(this);
    const DailyUsage today = co_await callKept(m_sources.today);
    if (!self || m_disposed)
        co_return;
    m_today = today;
    Q_EMIT changed();
}

QCoro::Task<void> LiveController::askHasMobile()
{
    QPointer<LiveController> self(this);
    const bool hasMobile = co_await callKept(m_sources.hasMobileData);
    if (self && !m_disposed && hasMobile != m_hasMobile) {
        m_hasMobile = hasMobile;
        Q_EMIT changed();
    }
}

void LiveController::refresh()
{
    runDetached(refreshUsage()); // a failure reaches the log's uncaught-error hook
}
