#pragma once

#include "features/budget/budget_cycle.h"

#include <QList>

/// When a data plan's use deserves a warning.
namespace budget {

/// The shares of the allowance that are worth a warning, in the order they are reached.
enum class Threshold {
    mostUsed, ///< 80 % of the allowance used
    allUsed,  ///< the whole allowance used
};

/// Which warnings a cycle has had; kept across restarts so that none is repeated.
struct AlertState {
    QDate cycleFirst;       ///< the cycle the flags belong to; another cycle starts unwarned
    bool mostUsed = false;
    bool allUsed = false;
    bool operator==(const AlertState&) const = default;
};

/// The share of `allowance` at which `threshold` is reached, in bytes (rounded up, so that
/// 80 % of 1 byte still needs a byte).
qint64 thresholdBytes(Threshold threshold, qint64 allowance);

/// The warnings `used` bytes of `cycle` call for that `state` has not had yet, in the order
/// they were reached; `state` then records them. A state from another cycle is forgotten
/// first, and a warning whose threshold the use has fallen back below (a usage reset) is armed
/// again. No allowance (0 or less) calls for nothing.
QList<Threshold> newlyCrossed(qint64 used, qint64 allowance, const Cycle& cycle, AlertState& state);

/// The state after the user changed the budget, with `used` bytes of `cycle` counted under the
/// new one: an edit never warns, so a threshold the use is already past counts as warned of,
/// and one it is now below is armed again.
AlertState settledAfterEdit(qint64 used, qint64 allowance, const Cycle& cycle);

} // namespace budget
