#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Server facts read from one response's headers: "cf-meta-city", "cf-meta-ip", "cf-ray".
struct ServerInfo {
    std::optional<QString> city;
    std::optional<QString> ip;
    std::optional<QString> ray;

    bool operator==(const ServerInfo&) const = default;
};

/// A response header's value as the server facts use it: the first of several comma-joined
/// values, trimmed.
QString firstHeaderValue(const QByteArray& value);

/// What the test learnt about its server; each value is set by the first response that has it.
struct ServerFacts {
    std::optional<QString> colo; ///< data-centre code: the part of "cf-ray" after its last "-", upper-cased
    std::optional<QString> city;
    std::optional<QString> ip;

    void merge(const ServerInfo& info);
};
