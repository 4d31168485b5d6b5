#pragma once

#include "core/app_log.h"
#include "core/preferences_store.h"
#include "core/settings_types.h"
#include "desktop/meter_service.h"
#include "desktop/network_choices.h"
#include "features/budget/data_budget.h"
#include "features/metrics/metrics_settings.h"

#include <QObject>

/// Every user preference, loaded once from the preferences store and written straight back on
/// each change. Notifies its listeners synchronously after every change, then passes what the
/// tray meter shows on to the meter service.
class SettingsController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int themeMode READ themeModeIndex NOTIFY changed)
    Q_PROPERTY(uint seed READ seed NOTIFY changed)
    Q_PROPERTY(bool meterEnabled READ meterEnabled NOTIFY changed)
    Q_PROPERTY(bool meterBits READ meterBits NOTIFY changed)
    Q_PROPERTY(int iconMode READ iconModeIndex NOTIFY changed)
    Q_PROPERTY(bool lockScreen READ lockScreen NOTIFY changed)
    Q_PROPERTY(int notifStyle READ notifStyleIndex NOTIFY changed)
    Q_PROPERTY(int testSeconds READ testSeconds NOTIFY changed)
    Q_PROPERTY(int testUnit READ testUnitIndex NOTIFY changed)
    Q_PROPERTY(bool warnOnMobile READ warnOnMobile NOTIFY changed)
    Q_PROPERTY(bool lightTestOnMobile READ lightTestOnMobile NOTIFY changed)

public:
    static constexpr quint32 kDefaultSeed = 0xFFFF6D00; // opaque orange
    static constexpr int kDefaultTestSeconds = 10;

    SettingsController(PreferencesStore& preferences, MeterService& meter, AppLog& log = AppLog::instance(),
                       QObject* parent = nullptr);

    ThemeMode themeMode() const { return m_themeMode; }
    /// The accent colour as a 32-bit ARGB integer (alpha in the top byte).
    quint32 seed() const { return m_seed; }
    bool meterEnabled() const { return m_meterEnabled; }
    bool meterBits() const { return m_meterBits; }
    IconMode iconMode() const { return m_iconMode; }
    bool lockScreen() const { return m_lockScreen; }
    NotifStyle notifStyle() const { return m_notifStyle; }
    int testSeconds() const { return m_testSeconds; }
    TestUnit testUnit() const { return m_testUnit; }
    bool warnOnMobile() const { return m_warnOnMobile; }
    /// "On mobile data: light test" (else a full one).
    bool lightTestOnMobile() const { return m_lightTestOnMobile; }
    /// The metrics endpoint for Prometheus.
    const MetricsSettings& metrics() const { return m_metrics; }
    /// Whether a network's traffic counts as mobile data (automatic when not chosen).
    CountsAsMobile countsAsMobile(const QString& networkId) const
    {
        return m_mobileChoices.value(networkId, CountsAsMobile::automatic);
    }
    /// The data budget, when one is set.
    const std::optional<budget::DataBudget>& dataBudget() const { return m_dataBudget; }

    void setThemeMode(ThemeMode mode);
    void setSeed(quint32 argb);
    QCoro::Task<void> setMeterEnabled(bool on);
    void setMeterBits(bool on);
    void setIconMode(IconMode mode);
    void setTestUnit(TestUnit unit);
    void setTestSeconds(int seconds);
    void setWarnOnMobile(bool on);
    void setLightTestOnMobile(bool on);
    /// Stores where the metrics endpoint listens (checked by the caller: problem() is empty, or
    /// it is switched off).
    void setMetrics(const MetricsSettings& metrics);
    /// Stores the choice for a network and tells the meter, which counts by it from the next
    /// second on.
    void setCountsAsMobile(const QString& networkId, CountsAsMobile choice);
    /// Sets the budget, or removes it (none). Which warnings the cycle has had is the budget
    /// watcher's to settle.
    void setDataBudget(const std::optional<budget::DataBudget>& budget);
    /// Records that the meter has been started once; changes nothing shown, so notifies no one.
    void setOnboarded();

    /// Sends how the tray shows the speeds to the meter.
    QCoro::Task<void> applyTrayConfig();
    TrayConfig trayConfig() const { return {m_meterBits, m_iconMode}; }

Q_SIGNALS:
    void changed();
    /// A change could not be written to disk: it holds until the program ends, and the next
    /// change tries to write everything again.
    void saveFailed();

private:
    void load();
    int themeModeIndex() const { return int(m_themeMode); }
    int iconModeIndex() const { return int(m_iconMode); }
    int notifStyleIndex() const { return int(m_notifStyle); }
    int testUnitIndex() const { return int(m_testUnit); }

    PreferencesStore& m_preferences;
    MeterService& m_meter;
    AppLog& m_log;

    ThemeMode m_themeMode = ThemeMode::system;
    quint32 m_seed = kDefaultSeed;
    std::optional<budget::DataBudget> m_dataBudget;
    bool m_meterEnabled = true;
    bool m_meterBits = false;
    IconMode m_iconMode = IconMode::total;
    bool m_lockScreen = true;
    NotifStyle m_notifStyle = NotifStyle::classic;
    int m_testSeconds = kDefaultTestSeconds;
    TestUnit m_testUnit = TestUnit::mbps;
    bool m_warnOnMobile = true;
    bool m_lightTestOnMobile = false;
    MetricsSettings m_metrics;
    MobileChoices m_mobileChoices;
};
