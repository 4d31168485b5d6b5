#include "features/budget/budget_alerts.h"

namespace budget {

qint64 thresholdBytes(Threshold threshold, qint64 allowance)
{
    if (threshold == Threshold::allUsed)
        return allowance;
    // 80 %, rounded up without overflowing for any allowance.
    return allowance / 5 * 4 + (allowance % 5 * 4 + 4) / 5;
}

QList<Threshold> newlyCrossed(qint64 used, qint64 allowance, const Cycle& cycle, AlertState& state)
{
    if (state.cycleFirst != cycle.first)
        state = {cycle.first, false, false};
    QList<Threshold> crossed;
    if (allowance <= 0)
        return crossed;
    for (const Threshold threshold : {Threshold::mostUsed, Threshold::allUsed}) {
        bool& shown = threshold == Threshold::mostUsed ? state.mostUsed : state.allUsed;
        // Use below a threshold already warned of was reset: the warning may come again.
        if (shown && used < thresholdBytes(threshold, allowance))
            shown = false;
        if (!shown && used >= thresholdBytes(threshold, allowance)) {
            shown = true;
            crossed.append(threshold);
        }
    }
    return crossed;
}

AlertState settledAfterEdit(qint64 used, qint64 allowance, const Cycle& cycle)
{
    if (allowance <= 0)
        return {cycle.first, false, false};
    return {cycle.first, used >= thresholdBytes(Threshold::mostUsed, allowance),
            used >= thresholdBytes(Threshold::allUsed, allowance)};
}

} // namespace budget
