#pragma once

#include "core/clock.h"
#include "core/settings_types.h"
#include "desktop/counter_delta.h"
#include "desktop/desktop_integration.h"
#include "desktop/meter_log.h"
#include "desktop/meter_service.h"
#include "desktop/net_interfaces.h"
#include "desktop/network_choices.h"
#include "desktop/network_names.h"
#include "desktop/network_usage_store.h"
#include "desktop/tray_port.h"
#include "desktop/tray_presenter.h"
#include "desktop/usage_export.h"
#include "desktop/usage_store.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class PreferencesStore;

/// One live measurement: speeds in bytes per second over the last interval, and the network type.
struct LiveSample {
    double rx = 0;
    double tx = 0;
    QString net = QStringLiteral("other");
    QString networkName = {}; ///< the connection's name (a Wi‑Fi network's SSID) when known, else ""
};

/// Device and program facts for bug reports.
struct DeviceInfo {
    QString desktop; ///< "Linux " and the operating system's name and version
    QString appVersion;
    qint64 appBuild = 0;
    bool meterRunning = false;
    bool launchAtLogin = false;
};

/// The live meter: once a second it reads the interface counters, turns the differences into
/// speeds, adds the bytes to today's usage (Wi‑Fi & Ethernet or mobile, and by network), publishes a LiveSample
/// and keeps the tray label and menu current through the tray port. It runs for the whole life
/// of the process, whether or not the window is shown or the tray meter is on, and answers what
/// the window asks of it (today's usage, the network type, start at login, …). UI-thread object.
class DesktopMeter : public QObject, public MeterService, public TrayEvents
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
        TrayPort* tray = nullptr;
        QString usageFile;
        IntegrationPaths paths;
        Clock clock = systemClock();
        Stopwatch stopwatch;  ///< none: a QElapsedTimer started with the meter
        bool runTimer = true; ///< start the 1 s timer (tests drive `tick` themselves)
        /// Who names the networks; none: each interface stands for its network.
        const NetworkNames* networkNames = nullptr;
    };

    enum class ExitAnswer { exit, cancel };

    explicit DesktopMeter(Dependencies dependencies, QObject* parent = nullptr);
    ~DesktopMeter() override;

    /// The process-wide meter, or none before `init`.
    static DesktopMeter* instance();
    /// Creates the process-wide meter from the preferences, with the real counters and paths,
    /// and starts it; `networkNames` (none: interfaces stand for networks) must live as long.
    /// A second call does nothing.
    static QCoro::Task<void> init(PreferencesStore& preferences, TrayPort& tray,
                                  const NetworkNames* networkNames = nullptr);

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

    // What the tray host tells the meter (meter_tray.cpp).
    QCoro::Task<void> menuChosen(TrayMenuId id) override;
    QCoro::Task<void> menuWillShow() override;
    QCoro::Task<void> aboutToQuit() override;
    void meteredChanged(bool metered) override;
    void trayShownChanged(bool shown) override;

    // What the window asks (the settings through MeterService).
    QCoro::Task<bool> startMeter() override;
    QCoro::Task<void> stopMeter() override;
    QCoro::Task<void> setConfig(TrayConfig config) override;
    /// Today's record (zeros when nothing was counted yet).
    DailyUsage today() const;
    /// Every stored day's bytes added up (held at the largest count rather than wrapping).
    DailyUsage usageTotal() const;
    /// The stored days from `from` to `to`, ascending; days without traffic are absent.
    QList<DailyUsage> usage(QDate from, QDate to) const;
    /// Adds days counted elsewhere (an import) before the first stored day, and saves: what was
    /// added and skipped, and how the save went (days not saved stay for the next save).
    struct Imported {
        DesktopUsageStore::Added added;
        WriteResult saved;
    };
    QCoro::Task<Imported> importEarlierDays(QList<DailyUsage> days);
    /// Forgets all usage and saves the empty file.
    QCoro::Task<void> clearUsage();
    /// Drops a network's own figures and saves (the days' totals stay as they were counted).
    QCoro::Task<void> forgetNetwork(QString networkId);
    /// The user's merge of two entries of one network (see NetworkUsageStore::merge), saved: a
    /// token for `undoMerge`, or 0 when nothing was merged.
    QCoro::Task<quint64> mergeNetwork(QString fromId, QString intoId);
    /// Undoes the merge of `token` to the byte (what the surviving entry counted since stays its
    /// own), saved; false when that is not the last merge, or it cannot be undone any more (a
    /// reset or a forgotten network since).
    QCoro::Task<bool> undoMerge(quint64 token);
    /// Creates or removes the start-at-login entry; answers whether it exists now.
    QCoro::Task<bool> setLaunchAtLogin(bool enabled);
    DeviceInfo deviceInfo() const;
    /// The meter log's lines, joined by line feeds.
    QString nativeLogs() const { return m_log.lines().join(u'\n'); }
    /// Whether this machine uses mobile data (metered, or a mobile interface seen): the first
    /// answer is kept for the life of the process, so a page never changes its layout under the
    /// user.
    bool hasMobileData();

    TrayReading trayReading() const;
    /// The tray label as text, "↓ 1.2 MB/s  ↑ 35 KB/s".
    QString trayText() const { return trayReading().label(); }
    /// The tray's text as programs read it: the same figures, in English whatever the language.
    QString plainTrayText() const { return trayReading().plainLabel(); }
    TrayMenu menuItems() const;
    /// The data budget's row under the usage rows ("Budget: 3.2 GB of 10 GB (32 %)"), or none.
    void setBudgetRow(const std::optional<QString>& row);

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
    /// The name of the network the default route goes over (a Wi‑Fi network's SSID), or "" when
    /// nobody names it.
    QString networkName() const { return m_networkName; }
    qint64 tickCount() const { return m_tickCount; }
    QStringList meterLog() const { return m_log.lines(); }
    DesktopUsageStore& usageStore() { return m_usage; }
    /// Each day's traffic per network, kept beside the usage file and saved with it.
    NetworkUsageStore& networkUsageStore() { return m_networkUsage; }
    void setCountsAsMobile(const QString& networkId, CountsAsMobile choice) override;
    CountsAsMobile countsAsMobile(const QString& networkId) const
    {
        return m_countsAsMobile.value(networkId, CountsAsMobile::automatic);
    }
    /// Each network's traffic from `from` to `to`, largest first; the known networks without
    /// traffic then too when `withIdle`.
    QList<NetworkTotal> networkTotals(QDate from, QDate to, bool withIdle = false) const;
    /// One network's days from `from` to `to`, ascending, as usage records: its bytes on the
    /// mobile side when it counts as mobile data now (by choice, or a mobile link), else on the
    /// Wi‑Fi & Ethernet side.
    QList<DailyUsage> networkUsage(const QString& networkId, QDate from, QDate to) const;
    /// The days from `from` to `to` by day and network, for an export: every network's and each
    /// day's rest, or only those of `networkId` when given.
    QList<UsageExportRow> usageByNetwork(QDate from, QDate to, const QString& networkId = {}) const;

Q_SIGNALS:
    /// One sample per counted tick, delivered after the tick to whoever listens then.
    void live(const LiveSample& sample);
    void trayAvailableChanged(bool available);

private:
    // The tray meter's upkeep (meter_tray.cpp).
    QCoro::Task<void> applyEnabled();
    QCoro::Task<void> refreshTrayText();
    QCoro::Task<void> refreshTrayMenu();
    void setTrayAvailable(bool available);

    /// Makes the two usage files tell one story before the first tick (see start()).
    void reconcileStores();
    void prime();
    QString networkTypeOf(const NetSnapshot& snapshot);
    QString networkNameOf(const NetSnapshot& snapshot) const;
    bool sawMobileInterface() const;
    KnownNetwork networkOf(const InterfaceBytes& moved) const;
    /// Adds a tick's bytes of an interface to its network. An interface that stood for itself
    /// for a moment only (NetworkManager names a link just after it comes up) leaves no entry of
    /// its own: what it gathered then goes to the network it is named as.
    void addByNetwork(const QString& day, const InterfaceBytes& moved, const KnownNetwork& network, CountedAs side,
                      qint64 now);
    /// The network an interface's bytes count for now, as the usage by network knows it, with
    /// its link's own rule (`linkMobile`: a mobile link or the metered route; or a mobile
    /// broadband connection).
    KnownNetwork countedNetwork(const InterfaceBytes& moved, bool linkMobile);
    /// Whether an interface is a VPN's tunnel (see NetworkNames::isTunnel), left out.
    bool isTunnel(const InterfaceBytes& moved) const;
    /// Where bytes over `network` go: apart when its link is shared, else to mobile data by its
    /// choice, or by its link's rule when left automatic. The one rule for the tick and the views.
    CountedAs sideOf(const KnownNetwork& network) const;

    CounterReader m_reader;
    Clock m_clock;
    Stopwatch m_stopwatch;
    MeterLog m_log;
    TrayPresenter m_tray;
    DesktopUsageStore m_usage;
    NetworkUsageStore m_networkUsage;
    const NetworkNames* m_networkNames;
    std::optional<NetworkUsageStore::Merged> m_lastMerge;
    quint64 m_merges = 0; ///< the token of the last merge
    /// The interfaces whose own entries this run made, with the stopwatch when it made them.
    QHash<QString, qint64> m_newPlaceholders;
    MobileChoices m_countsAsMobile;
    DesktopIntegration m_integration;
    QTimer m_timer;
    bool m_runTimer;

    bool m_enabled = true;
    bool m_unitBits = false;
    IconMode m_iconMode = IconMode::total;
    double m_rxRate = 0;
    double m_txRate = 0;
    QString m_networkType = QStringLiteral("other");
    QString m_networkName;
    bool m_busy = false;
    CounterBaseline m_previous;
    qint64 m_lastTickMicros = 0;
    qint64 m_tickCount = 0;
    bool m_launchAtLogin = false;
    std::optional<QString> m_budgetRow;
    bool m_quitting = false;
    bool m_trayAvailable = true;
    bool m_metered = false;
    std::optional<bool> m_hasMobileData;
};
