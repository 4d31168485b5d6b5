#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

/// One finished speed test.
struct SpeedTestResult {
    std::optional<qint64> id;      ///< none until stored
    QDateTime timestamp;           ///< local time the test finished
    double download = 0;           ///< Mbps
    double upload = 0;             ///< Mbps
    double ping = 0;               ///< ms
    double jitter = 0;             ///< ms
    QString net;                   ///< "wifi", "mobile", "ethernet", "vpn", "other"
    std::optional<QString> server; ///< city, or data-centre code
    std::optional<QString> ip;     ///< the public address the server saw
    qint64 dataUsed = 0;           ///< bytes
    std::optional<double> loadedPingDown; ///< ms, the median latency while downloading
    std::optional<double> loadedPingUp;   ///< ms, the median latency while uploading
    std::optional<QString> networkName;   ///< the connection's name (a Wi‑Fi network's SSID), when known
    bool light = false; ///< a light test: each transfer phase stopped after a set amount of data

    /// The stored row: "id" (when set), "ts", "download", "upload", "ping", "jitter", "net",
    /// "server", "ip", "data_used", then "loaded_ping_down" and "loaded_ping_up" when measured
    /// and "network_name" when known, and "light": true for a light test, in that order. Rows
    /// without the last four (older ones) read back without them.
    nlohmann::ordered_json toRow() const;
    /// Reads a row back; throws std::runtime_error for a missing key or a value of the wrong type.
    static SpeedTestResult fromRow(const nlohmann::ordered_json& row);
    SpeedTestResult withId(qint64 newId) const;
    bool operator==(const SpeedTestResult&) const = default;
};
