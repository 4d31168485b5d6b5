#pragma once

#include "desktop/desktop_meter.h"
#include "desktop/usage_store.h"
#include "features/apps/top_apps_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

/// Where the window is, as the live page cares: in front, visible behind other windows, or
/// gone (hidden into the tray, minimised).
enum class AppLifecycle { resumed, inactive, hidden, paused };

/// Feeds the Live Meter page: the last sample, 60-value histories, peaks and the volume moved
/// since it was made, and today's usage re-read every 5 s. It listens to the meter only while
/// the window is up: hidden, it receives nothing and everything stands still.
class LiveController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double rx READ rx NOTIFY changed)
    Q_PROPERTY(double tx READ tx NOTIFY changed)
    Q_PROPERTY(QString net READ net NOTIFY changed)
    Q_PROPERTY(QString networkName READ networkName NOTIFY changed)
    Q_PROPERTY(double peakRx READ peakRx NOTIFY changed)
    Q_PROPERTY(double peakTx READ peakTx NOTIFY changed)
    Q_PROPERTY(double transferred READ transferred NOTIFY changed)
    Q_PROPERTY(QList<double> rxHistory READ rxHistory NOTIFY changed)
    Q_PROPERTY(QList<double> txHistory READ txHistory NOTIFY changed)
    Q_PROPERTY(double todayWifiRx READ todayWifiRx NOTIFY changed)
    Q_PROPERTY(double todayWifiTx READ todayWifiTx NOTIFY changed)
    Q_PROPERTY(double todayMobileRx READ todayMobileRx NOTIFY changed)
    Q_PROPERTY(double todayMobileTx READ todayMobileTx NOTIFY changed)
    Q_PROPERTY(double todayTotal READ todayTotal NOTIFY changed)
    Q_PROPERTY(bool hasMobile READ hasMobile NOTIFY changed)
    Q_PROPERTY(bool showMobile READ showMobile NOTIFY changed)
    Q_PROPERTY(bool subscribed READ subscribed NOTIFY changed)
    Q_PROPERTY(bool trayShown READ trayShown NOTIFY changed)
    Q_PROPERTY(TopAppsController* topApps READ topApps CONSTANT)

public:
    static constexpr int kHistory = 60;
    static constexpr int kRefreshMs = 5000;

    /// What the controller reads: the live stream (none before the meter exists) and two
    /// requests of the meter service.
    struct Sources {
        DesktopMeter* stream = nullptr;
        std::function<QCoro::Task<DailyUsage>()> today;
        std::function<QCoro::Task<bool>()> hasMobileData;
    };
    static Sources sourcesOf(DesktopMeter& meter);

    explicit LiveController(Sources sources, QObject* parent = nullptr);
    ~LiveController() override;

    double rx() const { return m_rx; }
    double tx() const { return m_tx; }
    QString net() const { return m_net; }
    /// The current network's name (a Wi‑Fi network's SSID), or "" when nobody names it.
    QString networkName() const { return m_networkName; }
    double peakRx() const { return m_peakRx; }
    double peakTx() const { return m_peakTx; }
    double transferred() const { return m_transferred; }
    QList<double> rxHistory() const { return m_rxHistory; }
    QList<double> txHistory() const { return m_txHistory; }
    const DailyUsage& today() const { return m_today; }
    double todayWifiRx() const { return double(m_today.wifiRx); }
    double todayWifiTx() const { return double(m_today.wifiTx); }
    double todayMobileRx() const { return double(m_today.mobileRx); }
    double todayMobileTx() const { return double(m_today.mobileTx); }
    double todayTotal() const { return double(m_today.total()); }
    bool hasMobile() const { return m_hasMobile; }
    /// The machine uses mobile data, or some was counted today.
    bool showMobile() const { return m_hasMobile || m_today.mobileRx + m_today.mobileTx >= 1; }
    bool subscribed() const { return bool(m_subscription); }
    /// Whether the desktop shows the tray (true before the meter knows).
    bool trayShown() const { return m_sources.stream ? m_sources.stream->trayAvailable() : true; }

    /// Re-reads today's usage; on failure today stays as it was.
    QCoro::Task<void> refreshUsage();
    /// The "Top apps now" card's feed; the page shows it while it is current and the window is
    /// up, and the window going away stops it.
    TopAppsController* topApps() { return &m_topApps; }

    /// `refreshUsage` for the views (pull to refresh, the tray switch).
    Q_INVOKABLE void refresh();
    void setLifecycle(AppLifecycle state);
    /// Stops listening for good.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    void subscribe();
    void unsubscribe();
    void onSample(const LiveSample& sample);
    QCoro::Task<void> askHasMobile();

    Sources m_sources;
    double m_rx = 0;
    double m_tx = 0;
    QString m_net = QStringLiteral("other");
    QString m_networkName;
    double m_peakRx = 0;
    double m_peakTx = 0;
    double m_transferred = 0;
    QList<double> m_rxHistory;
    QList<double> m_txHistory;
    DailyUsage m_today;
    bool m_hasMobile = false;
    bool m_disposed = false;
    QMetaObject::Connection m_subscription;
    std::unique_ptr<QTimer> m_refreshTimer;
    TopAppsController m_topApps;
};
