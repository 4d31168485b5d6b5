#pragma once

#include "features/budget/budget_alerts.h"
#include "features/budget/budget_cycle.h"

#include <QString>

#include <optional>

class PreferencesStore;
struct DailyUsage;

/// A monthly data plan as the user sets it, and where it is kept.
namespace budget {

/// Which traffic the allowance covers: mobile data, everything, or one network's.
enum class Counts { mobile, all, network };
/// How the allowance is entered and shown.
enum class AllowanceUnit { mb, gb };

struct DataBudget {
    qint64 allowance = 0; ///< bytes, more than 0
    AllowanceUnit unit = AllowanceUnit::gb;
    Counts counts = Counts::mobile;
    ResetDay reset;
    QString network = {}; ///< the network's id when it counts one network's traffic, else ""
    bool operator==(const DataBudget&) const = default;
};

/// The largest allowance taken: 1 PB, far beyond any plan, and far from overflowing a sum.
constexpr qint64 kMaxAllowance = 1'000'000'000'000'000;

/// What the preferences hold: a budget, none (no allowance key), or none because a value is
/// unusable, with the reason for the log.
struct StoredBudget {
    std::optional<DataBudget> budget;
    QString problem;
};
StoredBudget readBudget(const PreferencesStore& preferences);
/// Stores the budget, or removes its keys for none. Not awaited: a failed save is reported by
/// the store.
void writeBudget(PreferencesStore& preferences, const std::optional<DataBudget>& budget);

/// Which warnings the cycle of `state.cycleFirst` has had (an invalid day when none was kept).
AlertState readAlertState(const PreferencesStore& preferences);
void writeAlertState(PreferencesStore& preferences, const AlertState& state);

/// The bytes of one day that count against the allowance (for one network's, a day of that
/// network's: all of it).
qint64 countedBytes(const DailyUsage& day, Counts counts);
/// The same over several days, added up (held at the largest count rather than wrapping).
qint64 countedBytes(const QList<DailyUsage>& days, Counts counts);

} // namespace budget
