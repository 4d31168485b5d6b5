#include "features/metrics/metrics_settings.h"

#include "core/preference_keys.h"
#include "core/preferences_store.h"

#include <QCoreApplication>

QString MetricsSettings::problem() const
{
    QHostAddress host;
    // Shown under the settings' fields (and written to the log).
    if (!host.setAddress(address.trimmed()))
        //: %1 is what was typed in the address field
        return QCoreApplication::translate("MetricsSettings", "“%1” is not an IP address").arg(address);
    if (port < 1 || port > 65535)
        return QCoreApplication::translate("MetricsSettings", "The port must be from 1 to 65535");
    if (!host.isLoopback() && !allowRemote)
        //: %1 is an IP address; "allow it" refers to the switch "Other computers may read them"
        return QCoreApplication::translate("MetricsSettings",
                                           "Listening on %1 lets other computers read your figures: allow it first")
            .arg(address);
    return {};
}

QHostAddress MetricsSettings::hostAddress() const
{
    return problem().isEmpty() ? QHostAddress(address.trimmed()) : QHostAddress();
}

QString MetricsSettings::url() const
{
    const QHostAddress host(address.trimmed());
    const QString shown = host.protocol() == QAbstractSocket::IPv6Protocol ? u'[' + host.toString() + u']'
                                                                            : address.trimmed();
    return QStringLiteral("http://%1:%2/metrics").arg(shown).arg(port);
}

MetricsSettings readMetricsSettings(const PreferencesStore& preferences)
{
    MetricsSettings settings;
    settings.enabled = preferences.getBool(prefkey::metricsEnabled).value_or(false);
    settings.address = preferences.getString(prefkey::metricsAddress).value_or(settings.address);
    const qint64 port = preferences.getInt(prefkey::metricsPort).value_or(settings.port);
    settings.port = port >= 1 && port <= 65535 ? int(port) : 0; // out of range: problem() says so
    settings.allowRemote = preferences.getBool(prefkey::metricsAllowRemote).value_or(false);
    return settings;
}

void writeMetricsSettings(PreferencesStore& preferences, const MetricsSettings& settings)
{
    (void)preferences.setBool(prefkey::metricsEnabled, settings.enabled);
    (void)preferences.setString(prefkey::metricsAddress, settings.address);
    (void)preferences.setInt(prefkey::metricsPort, settings.port);
    (void)preferences.setBool(prefkey::metricsAllowRemote, settings.allowRemote);
}
