#pragma once

#include <QList>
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

/// Drops connect times inflated by a retransmitted connection request: with at least four
/// samples, those above both 3× and 200 ms more than the (upper) median, unless fewer than
/// three would remain.
QList<double> withoutRetransmits(const QList<double>& samples);
/// The median: the middle value, or the mean of the two middle values. 0 for no samples.
double median(QList<double> samples);
/// The mean absolute difference between consecutive samples, in measurement order.
double jitterOf(const QList<double>& samples);
