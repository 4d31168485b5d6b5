#include "core/settings_controller.h"

namespace key {
const QString themeMode = QStringLiteral("themeMode");
const QString amoled = QStringLiteral("amoled");
const QString seed = QStringLiteral("seed");
const QString meterEnabled = QStringLiteral("meterEnabled");
const QString meterBits = QStringLiteral("meterBits");
const QString iconMode = QStringLiteral("iconMode");
const QString lockScreen = QStringLiteral("lockScreen");
const QString notifStyle = QStringLiteral("notifStyle");
const QString testSeconds = QStringLiteral("testSeconds");
const QString testUnit = QStringLiteral("testUnit");
const QString warnOnMobile = QStringLiteral("warnOnMobile");
const QString onboarded = QStringLiteral("onboarded");
} // namespace key

SettingsController::SettingsController(PreferencesStore& preferences, MeterService& meter, AppLog& log, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_meter(meter), m_log(log)
{
    load();
}

void SettingsController::load()
{
    const PreferencesStore& p = m_preferences;
    m_themeMode = enumAt<ThemeMode, 3>(p.getInt(key::themeMode)).value_or(ThemeMode::system);
    if (p.contains(key::amoled))
        (void)m_preferences.remove(key::amoled);
    m_seed = quint32(p.getInt(key::seed).value_or(kDefaultSeed) & 0xFFFFFFFF);
    m_meterEnabled = p.getBool(key::meterEnabled).value_or(true);
    m_meterBits = p.getBool(key::meterBits).value_or(false);
    m_iconMode = enumAt<IconMode, 3>(p.getInt(key::iconMode)).value_or(IconMode::total);
    m_lockScreen = p.getBool(key::lockScreen).value_or(true);
    m_notifStyle = enumAt<NotifStyle, 4>(p.getInt(key::notifStyle)).value_or(NotifStyle::classic);
    const qint64 seconds = p.getInt(key::testSeconds).value_or(kDefaultTestSeconds);
    m_testSeconds = (seconds == 6 || seconds == 10 || seconds == 15) ? int(seconds) : kDefaultTestSeconds;
    m_testUnit = enumAt<TestUnit, 2>(p.getInt(key::testUnit)).value_or(TestUnit::mbps);
    m_warnOnMobile = p.getBool(key::warnOnMobile).value_or(true);
}

// Every setter: value in memory, save started (not awaited), listeners told, then the meter.

void SettingsController::setThemeMode(ThemeMode mode)
{
    m_themeMode = mode;
    (void)m_preferences.setInt(key::themeMode, int(mode));
    Q_EMIT changed();
}

void SettingsController::setSeed(quint32 argb)
{
    m_seed = argb;
    (void)m_preferences.setInt(key::seed, argb);
    Q_EMIT changed();
    runDetached(syncNative());
}

QCoro::Task<void> SettingsController::setMeterEnabled(bool on)
{
    m_log.i(QStringLiteral("Status bar meter ") + (on ? QStringLiteral("enabled") : QStringLiteral("disabled")));
    m_meterEnabled = on;
    (void)m_preferences.setBool(key::meterEnabled, on);
    Q_EMIT changed();
    if (on) {
        co_await syncNative();
        co_await m_meter.start();
    } else {
        co_await m_meter.stop();
    }
}

void SettingsController::setMeterBits(bool on)
{
    m_meterBits = on;
    (void)m_preferences.setBool(key::meterBits, on);
    Q_EMIT changed();
    runDetached(syncNative());
}

void SettingsController::setIconMode(IconMode mode)
{
    m_iconMode = mode;
    (void)m_preferences.setInt(key::iconMode, int(mode));
    Q_EMIT changed();
    runDetached(syncNative());
}

void SettingsController::setTestUnit(TestUnit unit)
{
    m_testUnit = unit;
    (void)m_preferences.setInt(key::testUnit, int(unit));
    Q_EMIT changed();
}

void SettingsController::setTestSeconds(int seconds)
{
    m_testSeconds = seconds;
    (void)m_preferences.setInt(key::testSeconds, seconds);
    Q_EMIT changed();
}

void SettingsController::setWarnOnMobile(bool on)
{
    m_warnOnMobile = on;
    (void)m_preferences.setBool(key::warnOnMobile, on);
    Q_EMIT changed();
}

void SettingsController::setOnboarded()
{
    (void)m_preferences.setBool(key::onboarded, true);
}

QCoro::Task<void> SettingsController::syncNative()
{
    return m_meter.setConfig(nativeConfig());
}

QVariantMap SettingsController::nativeConfig() const
{
    return {
        {QStringLiteral("unitBits"), m_meterBits},
        {QStringLiteral("iconMode"), nameOf(m_iconMode)},
        {QStringLiteral("lockScreen"), m_lockScreen},
        {QStringLiteral("accent"), qint64(m_seed)},
        {QStringLiteral("notifStyle"), nameOf(m_notifStyle)},
    };
}
