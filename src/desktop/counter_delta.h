#pragma once

#include "desktop/net_interfaces.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

/// One interface's share of a read's bytes.
struct InterfaceBytes {
    QString name;
    LinkKind kind = LinkKind::other;
    qint64 rx = 0;
    qint64 tx = 0;
    bool mobile = false; ///< counted as mobile by the link's own rule (a mobile link, or metered)
    bool operator==(const InterfaceBytes&) const = default;
};

/// The bytes one read of the counters adds over the read before it, split the way usage is kept.
struct CounterDelta {
    qint64 wifiRx = 0; ///< Wi‑Fi, Ethernet and every other link that is not mobile
    qint64 wifiTx = 0;
    qint64 mobileRx = 0;
    qint64 mobileTx = 0;
    /// The same bytes by interface: each interface that moved any, once.
    QList<InterfaceBytes> interfaces;

    qint64 rx() const { return wifiRx + mobileRx; }
    qint64 tx() const { return wifiTx + mobileTx; }
    bool operator==(const CounterDelta&) const = default;
};

/// Counters by interface name, as kept between reads.
using CounterBaseline = QHash<QString, IfCounters>;

CounterBaseline baselineOf(const NetSnapshot& snapshot);

/// What `snapshot` adds over `previous`. An interface new since then only sets its baseline; a
/// counter that went down was reset (or its interface re-created) and counts nothing. Traffic is
/// mobile on an interface of kind mobile or on `mobileInterface` (the metered default route).
CounterDelta counterDelta(const CounterBaseline& previous, const NetSnapshot& snapshot,
                          const std::optional<QString>& mobileInterface);
