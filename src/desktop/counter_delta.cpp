#include "desktop/counter_delta.h"

#include <algorithm>

CounterBaseline baselineOf(const NetSnapshot& snapshot)
{
    CounterBaseline baseline;
    baseline.reserve(snapshot.interfaces.size());
    for (const IfCounters& counters : snapshot.interfaces)
        baseline.insert(counters.name, counters);
    return baseline;
}

CounterDelta counterDelta(const CounterBaseline& previous, const NetSnapshot& snapshot,
                          const std::optional<QString>& mobileInterface)
{
    CounterDelta delta;
    for (const IfCounters& counters : snapshot.interfaces) {
        const auto before = previous.constFind(counters.name);
        if (before == previous.constEnd())
            continue;
        const qint64 rx = std::max<qint64>(counters.rx - before->rx, 0);
        const qint64 tx = std::max<qint64>(counters.tx - before->tx, 0);
        if (rx == 0 && tx == 0)
            continue;
        const bool mobile = counters.kind == LinkKind::mobile || counters.name == mobileInterface;
        delta.interfaces.append({counters.name, counters.kind, rx, tx, mobile});
        if (mobile) {
            delta.mobileRx += rx;
            delta.mobileTx += tx;
        } else {
            delta.wifiRx += rx;
            delta.wifiTx += tx;
        }
    }
    return delta;
}
