#pragma once

#include "core/clock.h"
#include "core/settings_types.h"
#include "desktop/desktop_integration.h"
#include "desktop/host_channel.h"
#include "desktop/meter_log.h"
#include "desktop/net_interfaces.h"
#include "desktop/usage_store.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class PreferencesStore;

/// One live measurement: speeds in bytes per second over the last interval, and the network type.
struct LiveSample {
    double rx = 0;
    double tx = 0;
    QString net = QStringLiteral("other");
    bool hotspot = false; ///< always false on the desktop
};

/// The live meter: once a second it reads the interface counters, turns the differences into
/// speeds, adds the bytes to today's usage (Wi‑Fi & Ethernet or mobile), publishes a LiveSample
/// and keeps the tray label and menu current through the native host. It runs for the whole life
/// of the process, whether or not the window is shown or the tray meter is on. UI-thread object.
class DesktopMeter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool trayAvailable READ trayAvailable NOTIFY trayAvailableChanged)

public:
    /// One read of the counters; throws on failure.
    using CounterReader = std::function<NetSnapshot()>;
    /// A monotonic clock in microseconds.
    using Stopwatch = std::function<qint64()>;

    struct Dependencies {
        CounterReader reader;
        HostChannel* host = nullptr;
        QString usageFile;
        IntegrationPaths paths;
        Clock clock = systemClock();
        Stopwatch stopwatch;  ///< none: a QElapsedTimer started with the meter
        bool runTimer = true; ///< start the 1 s timer (tests drive `tick` themselves)
    };

    enum class ExitAnswer { exit, cancel };

    explicit DesktopMeter(Dependencies dependencies, QObject* parent = nullptr);
    ~DesktopMeter() override;

    /// The process-wide meter, or none before `init`.
    static DesktopMeter* instance();
    /// Creates the process-wide meter from the preferences, with the real counters and paths,
    /// and starts it. A second call does nothing.
    static QCoro::Task<void> init(PreferencesStore& preferences, HostChannel& host);

    /// The stored "iconMode" preference, clamped: 7 reads as upload, -1 as total.
    static IconMode storedIconMode(std::optional<qint64> stored);
    /// The three preferences the meter reads at creation.
    void configure(bool enabled, bool unitBits, IconMode iconMode);
    /// Asks the host about the tray and the connection, integrates an AppImage, primes the
    /// counters, applies the enabled state and starts the 1 s tick.
    QCoro::Task<void> start();
    /// One measurement; returns at once while the previous one is still running.
    QCoro::Task<void> tick();
    /// Saves the usage; a failure is logged, never thrown.
    QCoro::Task<void> flush();
    /// Quits from the tray: logs the reason, saves, then asks the host to end the process.
    QCoro::Task<void> quit(QString reason = QStringLiteral("Quit from tray"));
    /// The answer to the application's exit request (the window being closed): hide to the tray
    /// when the tray meter is on and shown, else save and exit.
    QCoro::Task<ExitAnswer> didRequestAppExit();

    /// Answers a meter-service request by method name; none for an unknown method.
    QCoro::Task<std::optional<QVariant>> handle(const QString& method, const QVariantMap& arguments = {});
    /// What the program does with a call from the host.
    QCoro::Task<void> onHostCall(const QString& method, const QVariantMap& arguments);

    QString trayText() const;
    QVariantList menuItems() const;

    bool enabled() const { return m_enabled; }
    bool unitBits() const { return m_unitBits; }
    IconMode iconMode() const { return m_iconMode; }
    bool trayAvailable() const { return m_trayAvailable; }
    bool metered() const { return m_metered; }
    bool quitting() const { return m_quitting; }
    bool launchAtLogin() const { return m_launchAtLogin; }
    double rxRate() const { return m_rxRate; }
    double txRate() const { return m_txRate; }
    QString networkType() const { return m_networkType; }
    qint64 tickCount() const { return m_tickCount; }
    QStringList meterLog() const { return m_log.lines(); }
    DesktopUsageStore& usage() { return m_usage; }

Q_SIGNALS:
    /// One sample per counted tick, delivered after the tick to whoever listens then.
    void live(const LiveSample& sample);
    void trayAvailableChanged(bool available);

private:
    QCoro::Task<std::optional<QVariant>> hostCall(const QString& method, const QVariantMap& arguments = {});
    QCoro::Task<void> applyEnabled();
    QCoro::Task<void> refreshTrayText();
    QCoro::Task<void> refreshTrayMenu();
    QCoro::Task<bool> setLaunchAtLogin(bool enabled);
    void prime();
    QString networkTypeOf(const NetSnapshot& snapshot) const;
    bool sawMobileInterface() const;
    void setTrayAvailable(bool available);

    CounterReader m_reader;
    HostChannel& m_host;
    Clock m_clock;
    Stopwatch m_stopwatch;
    MeterLog m_log;
    DesktopUsageStore m_usage;
    DesktopIntegration m_integration;
    QTimer m_timer;
    bool m_runTimer;

    bool m_enabled = true;
    bool m_unitBits = false;
    IconMode m_iconMode = IconMode::total;
    double m_rxRate = 0;
    double m_txRate = 0;
    QString m_networkType = QStringLiteral("other");
    bool m_busy = false;
    QHash<QString, IfCounters> m_previous;
    qint64 m_lastTickMicros = 0;
    qint64 m_tickCount = 0;
    std::optional<QString> m_lastTrayText;
    std::optional<QVariantList> m_lastMenu;
    bool m_launchAtLogin = false;
    bool m_quitting = false;
    bool m_trayAvailable = true;
    bool m_metered = false;
    bool m_lightTaskbar = false;
    int m_trayIconSize = 16;
};
