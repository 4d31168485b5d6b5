#include "features/settings/settings_controller.h"

#include "core/preference_keys.h"

SettingsController::SettingsController(PreferencesStore& preferences, MeterService& meter, AppLog& log, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_meter(meter), m_log(log)
{
    load();
    // The store logs the failure; the window tells the user, who may otherwise find the
    // choice gone at the next start.
    connect(&preferences, &PreferencesStore::saveFailed, this, [this] { Q_EMIT saveFailed(); });
}

void SettingsController::load()
{
    const PreferencesStore& p = m_preferences;
    m_themeMode = enumAt<ThemeMode, 3>(p.getInt(prefkey::themeMode)).value_or(ThemeMode::system);
    if (p.contains(prefkey::amoled))
        (void)m_preferences.remove(prefkey::amoled);
    m_seed = quint32(p.getInt(prefkey::seed).value_or(kDefaultSeed) & 0xFFFFFFFF);
    m_meterEnabled = p.getBool(prefkey::meterEnabled).value_or(true);
    m_meterBits = p.getBool(prefkey::meterBits).value_or(false);
    m_iconMode = enumAt<IconMode, 3>(p.getInt(prefkey::iconMode)).value_or(IconMode::total);
    m_lockScreen = p.getBool(prefkey::lockScreen).value_or(true);
    m_notifStyle = enumAt<NotifStyle, 4>(p.getInt(prefkey::notifStyle)).value_or(NotifStyle::classic);
    const qint64 seconds = p.getInt(prefkey::testSeconds).value_or(kDefaultTestSeconds);
    m_testSeconds = (seconds == 6 || seconds == 10 || seconds == 15) ? int(seconds) : kDefaultTestSeconds;
    m_testUnit = enumAt<TestUnit, 2>(p.getInt(prefkey::testUnit)).value_or(TestUnit::mbps);
    m_warnOnMobile = p.getBool(prefkey::warnOnMobile).value_or(true);
    m_lightTestOnMobile = p.getBool(prefkey::lightTestOnMobile).value_or(false);
    m_metrics = readMetricsSettings(p);
    m_mobileChoices = readMobileChoices(p); // what is wrong with it, the meter logged at its start
    const budget::StoredBudget stored = budget::readBudget(p);
    m_dataBudget = stored.budget;
    if (!stored.problem.isEmpty())
        m_log.w(QStringLiteral("Data budget ignored: %1").arg(stored.problem));
}

void SettingsController::setDataBudget(const std::optional<budget::DataBudget>& budget)
{
    m_dataBudget = budget;
    budget::writeBudget(m_preferences, budget);
    Q_EMIT changed();
}

// Every setter: value in memory, save started (not awaited: a failure comes back through the
// store's saveFailed), listeners told, then the meter.

void SettingsController::setThemeMode(ThemeMode mode)
{
    m_themeMode = mode;
    (void)m_preferences.setInt(prefkey::themeMode, int(mode));
    Q_EMIT changed();
}

void SettingsController::setSeed(quint32 argb)
{
    m_seed = argb;
    (void)m_preferences.setInt(prefkey::seed, argb);
    Q_EMIT changed();
}

QCoro::Task<void> SettingsController::setMeterEnabled(bool on)
{
    m_log.i(QStringLiteral("Status bar meter ") + (on ? QStringLiteral("enabled") : QStringLiteral("disabled")));
    m_meterEnabled = on;
    (void)m_preferences.setBool(prefkey::meterEnabled, on);
    Q_EMIT changed();
    if (on) {
        co_await applyTrayConfig();
        co_await m_meter.startMeter();
    } else {
        co_await m_meter.stopMeter();
    }
}

void SettingsController::setMeterBits(bool on)
{
    m_meterBits = on;
    (void)m_preferences.setBool(prefkey::meterBits, on);
    Q_EMIT changed();
    runDetached(applyTrayConfig());
}

void SettingsController::setIconMode(IconMode mode)
{
    m_iconMode = mode;
    (void)m_preferences.setInt(prefkey::iconMode, int(mode));
    Q_EMIT changed();
    runDetached(applyTrayConfig());
}

void SettingsController::setTestUnit(TestUnit unit)
{
    m_testUnit = unit;
    (void)m_preferences.setInt(prefkey::testUnit, int(unit));
    Q_EMIT changed();
}

void SettingsController::setTestSeconds(int seconds)
{
    m_testSeconds = seconds;
    (void)m_preferences.setInt(prefkey::testSeconds, seconds);
    Q_EMIT changed();
}

void SettingsController::setWarnOnMobile(bool on)
{
    m_warnOnMobile = on;
    (void)m_preferences.setBool(prefkey::warnOnMobile, on);
    Q_EMIT changed();
}

void SettingsController::setLightTestOnMobile(bool on)
{
    m_lightTestOnMobile = on;
    (void)m_preferences.setBool(prefkey::lightTestOnMobile, on);
    Q_EMIT changed();
}

void SettingsController::setMetrics(const MetricsSettings& metrics)
{
    if (metrics == m_metrics)
        return;
    m_metrics = metrics;
    writeMetricsSettings(m_preferences, metrics);
    Q_EMIT changed();
}

void SettingsController::setCountsAsMobile(const QString& networkId, CountsAsMobile choice)
{
    if (countsAsMobile(networkId) == choice)
        return;
    setMobileChoice(m_mobileChoices, networkId, choice);
    writeMobileChoices(m_preferences, m_mobileChoices);
    Q_EMIT changed();
    m_meter.setCountsAsMobile(networkId, choice);
}

void SettingsController::setOnboarded()
{
    (void)m_preferences.setBool(prefkey::onboarded, true);
}

QCoro::Task<void> SettingsController::applyTrayConfig()
{
    return m_meter.setConfig(trayConfig());
}
