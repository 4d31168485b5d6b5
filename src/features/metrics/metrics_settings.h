#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

class PreferencesStore;

/// Where the metrics endpoint listens, as the settings keep it ("metrics.*" in preferences.json).
struct MetricsSettings {
    static constexpr quint16 kDefaultPort = 9877;

    bool enabled = false;
    QString address = QStringLiteral("127.0.0.1");
    int port = kDefaultPort;
    /// Other computers may read the figures: needed for any address but a loopback one.
    bool allowRemote = false;

    /// Why the endpoint cannot listen as set ("" when it can): an address that is not one, a port
    /// out of range, or an address other computers reach without that choice made.
    QString problem() const;
    /// The address to listen on; null while problem() is not empty.
    QHostAddress hostAddress() const;
    /// "http://127.0.0.1:9877/metrics".
    QString url() const;
    bool operator==(const MetricsSettings&) const = default;
};

MetricsSettings readMetricsSettings(const PreferencesStore& preferences);
void writeMetricsSettings(PreferencesStore& preferences, const MetricsSettings& settings);
