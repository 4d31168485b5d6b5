#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

/// One socket's counters and the application holding it.
struct SocketSample {
    quint64 cookie = 0;   ///< unique for the socket's lifetime
    QString app;          ///< "" when it cannot be attributed (another user's, the system's)
    quint64 received = 0; ///< payload bytes received
    quint64 acked = 0;    ///< payload bytes sent and acknowledged
};

/// What one application moved over an interval.
struct AppBytes {
    QString app;
    qint64 rx = 0;
    qint64 tx = 0;
    bool operator==(const AppBytes&) const = default;
};

/// An interval's traffic split by application, the rest of what the interfaces counted as Other.
struct TrafficSplit {
    QList<AppBytes> apps; ///< those that moved anything, most first (received + sent)
    qint64 otherRx = 0;   ///< UDP and QUIC, other users', the system's, headers: never negative
    qint64 otherTx = 0;
    qint64 interfaceRx = 0; ///< what the interfaces counted over the interval
    qint64 interfaceTx = 0;
    bool operator==(const TrafficSplit&) const = default;
};

/// Turns successive readings of every socket's counters into each application's bytes per
/// interval. A socket new since the last reading counts all its bytes; one gone since counts
/// what was seen up to its last reading (what it moved after that is not known); a counter that
/// went down belongs to a new socket and counts from zero.
class AppTrafficCounter
{
public:
    /// The interval since the previous call, with the interfaces' own bytes over it; the first
    /// call only takes the baseline and answers none.
    std::optional<TrafficSplit> add(const std::vector<SocketSample>& sockets, qint64 interfaceRx, qint64 interfaceTx);

private:
    struct Seen {
        quint64 received = 0;
        quint64 acked = 0;
    };
    std::unordered_map<quint64, Seen> m_seen;
    bool m_started = false;
};
