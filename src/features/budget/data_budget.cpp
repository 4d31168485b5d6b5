/*
 * Translates the budget and its warning state to and from preference keys, and adds up the traffic
 * that counts against the budget. Reading checks the values in turn and stops at the first
 * unusable one with a reason, so a budget that is returned has passed every check; writing stores
 * what it is given without checking it. The byte sums use saturating addition throughout.
 */
#include "features/budget/data_budget.h"

#include "core/preference_keys.h"
#include "core/preferences_store.h"
#include "core/saturating.h"
#include "core/settings_types.h"
#include "desktop/usage_store.h"

namespace budget {

namespace {

// "Last day of the month" is stored as reset day 0.
constexpr qint64 kLastDay = 0;
// Days 29 to 31 do not occur in every month. A stored one makes the budget unusable, although
// resetDateIn could clamp it.
constexpr qint64 kLatestResetDay = 28;

} // namespace

StoredBudget readBudget(const PreferencesStore& p)
{
    // The allowance key alone decides whether there is a budget. Its absence is no problem, so the
    // reason stays empty.
    if (!p.contains(prefkey::budgetAllowance))
        return {};
    const std::optional<qint64> allowance = p.getInt(prefkey::budgetAllowance);
    if (!allowance || *allowance <= 0 || *allowance > kMaxAllowance)
        return {std::nullopt, QStringLiteral("the allowance is not a number of bytes from 1 to 10^15")};
    DataBudget budget;
    budget.allowance = *allowance;
    // A unit or count that getInt cannot give falls back to GB or mobile data; only a number that
    // enumAt does not accept makes the budget unusable.
    const auto unit = enumAt<AllowanceUnit, 2>(p.getInt(prefkey::budgetUnit).value_or(int(AllowanceUnit::gb)));
    const auto counts = enumAt<Counts, 3>(p.getInt(prefkey::budgetCounts).value_or(int(Counts::mobile)));
    if (!unit || !counts)
        return {std::nullopt, QStringLiteral("the unit or what counts is not one of the choices")};
    budget.unit = *unit;
    budget.counts = *counts;
    if (budget.counts == Counts::network) {
        budget.network = p.getString(prefkey::budgetNetwork).value_or(QString());
        if (budget.network.isEmpty())
            return {std::nullopt, QStringLiteral("it counts one network but names none")};
    }
    // An absent key means day 1, but a key that is there without a usable number gives an empty
    // optional, which is refused below.
    const std::optional<qint64> reset = p.contains(prefkey::budgetResetDay) ? p.getInt(prefkey::budgetResetDay) : 1;
    if (!reset || *reset < kLastDay || *reset > kLatestResetDay)
        return {std::nullopt, QStringLiteral("the reset day is not 1 to 28 or the month's last")};
    // Zero exists only in storage: 0 becomes monthEnd(), 15 becomes day 15 with lastDay unset.
    budget.reset = *reset == kLastDay ? ResetDay::monthEnd() : ResetDay{int(*reset), false};
    return {budget, {}};
}

void writeBudget(PreferencesStore& p, const std::optional<DataBudget>& budget)
{
    if (!budget) {
        for (const QString& key : {prefkey::budgetAllowance, prefkey::budgetUnit, prefkey::budgetCounts,
                                   prefkey::budgetNetwork, prefkey::budgetResetDay})
            (void)p.remove(key);
        return;
    }
    (void)p.setInt(prefkey::budgetAllowance, budget->allowance);
    (void)p.setInt(prefkey::budgetUnit, int(budget->unit));
    (void)p.setInt(prefkey::budgetCounts, int(budget->counts));
    // The id is removed for the other choices, so none is left over from an earlier budget that
    // counted one network.
    if (budget->counts == Counts::network)
        (void)p.setString(prefkey::budgetNetwork, budget->network);
    else
        (void)p.remove(prefkey::budgetNetwork);
    (void)p.setInt(prefkey::budgetResetDay, budget->reset.lastDay ? kLastDay : budget->reset.day);
}

AlertState readAlertState(const PreferencesStore& p)
{
    AlertState state;
    state.cycleFirst = QDate::fromString(p.getString(prefkey::budgetAlertCycle).value_or(QString()), Qt::ISODate);
    // The two flags belong to one cycle, so without a valid first day they are not read and no
    // warning counts as given.
    if (!state.cycleFirst.isValid())
        return {};
    state.mostUsed = p.getBool(prefkey::budgetAlertMostUsed).value_or(false);
    state.allUsed = p.getBool(prefkey::budgetAlertAllUsed).value_or(false);
    return state;
}

void writeAlertState(PreferencesStore& p, const AlertState& state)
{
    (void)p.setString(prefkey::budgetAlertCycle, state.cycleFirst.toString(Qt::ISODate));
    (void)p.setBool(prefkey::budgetAlertMostUsed, state.mostUsed);
    (void)p.setBool(prefkey::budgetAlertAllUsed, state.allUsed);
}

qint64 countedBytes(const DailyUsage& day, Counts counts)
{
    const qint64 mobile = saturatingAdd(day.mobileRx, day.mobileTx);
    // One network takes the same branch as all traffic, because its days were already narrowed to
    // that network when they were fetched.
    return counts == Counts::mobile ? mobile : saturatingAdd(mobile, saturatingAdd(day.wifiRx, day.wifiTx));
}

qint64 countedBytes(const QList<DailyUsage>& days, Counts counts)
{
    qint64 used = 0;
    for (const DailyUsage& day : days)
        used = saturatingAdd(used, countedBytes(day, counts));
    return used;
}

} // namespace budget
