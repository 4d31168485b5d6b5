#include "features/budget/budget_watcher.h"

#include "core/format.h"
#include "core/preferences_store.h"

#include <QtMath>

#include <limits>
#include <utility>

namespace budget {

namespace {

/// A day as the notification's language writes it in full (the desktop's own format in English).
QString shownLongDate(QDate day)
{
    const QLocale shown = displayLocale();
    return (shown.language() == QLocale::C ? QLocale() : shown).toString(day, QLocale::LongFormat);
}

} // namespace

BudgetWatcher::BudgetWatcher(Sources sources, QObject* parent) : QObject(parent), m_sources(std::move(sources))
{
    // Loaded before the first look, so that warnings given in an earlier run are not given again.
    if (m_sources.preferences)
        m_state = readAlertState(*m_sources.preferences);
    // The budget the stored state belongs to: a use that crossed a threshold while Korvane was
    // not running still warns at the first look.
    if (m_sources.budget)
        m_seenBudget = m_sources.budget();
    m_timer.setInterval(kCheckMs);
    connect(&m_timer, &QTimer::timeout, this, &BudgetWatcher::check);
    m_timer.start();
}

QString BudgetWatcher::rowText(qint64 used, qint64 allowance)
{
    const int percent = allowance > 0 ? qFloor(100.0 * double(used) / double(allowance)) : 0;
    //: The tray's data budget row: bytes used, the allowance, the share used in per cent
    return tr("Budget: %1 of %2 (%3 %)")
        .arg(formatBytes(double(used)), formatBytes(double(allowance)))
        .arg(percent);
}

std::pair<QString, QString> BudgetWatcher::warningText(Threshold threshold, qint64 used, qint64 allowance,
                                                       const Cycle& cycle, QDate today)
{
    const QString usedText = formatBytes(double(used));
    const QString allowanceText = formatBytes(double(allowance));
    if (threshold == Threshold::mostUsed) {
        const int left = int(std::min<qint64>(cycle.daysLeft(today), std::numeric_limits<int>::max()));
        //: Notification title
        return {tr("80 % of your data budget used"),
                //: Notification text: bytes used, the allowance, and the days left in the budget's month
                tr("%1 of %2 used this cycle, %n days left.", nullptr, left).arg(usedText, allowanceText)};
    }
    //: Notification title
    return {tr("Your data budget is used up"),
            //: Notification text: bytes used, the allowance, and the day the budget starts again
            tr("%1 of %2 used this cycle; it starts over on %3.")
                .arg(usedText, allowanceText, shownLongDate(cycle.last.addDays(1)))};
}

void BudgetWatcher::check()
{
    const std::optional<DataBudget> plan = m_sources.budget ? m_sources.budget() : std::nullopt;
    // Replaced before either early return, so one edit is handled by one look and the next look
    // compares against the new budget.
    const std::optional<DataBudget> before = std::exchange(m_seenBudget, plan);
    const bool edited = !sameLimits(plan, before);
    // Use that crossed a threshold since the last look did so under the budget of that look:
    // that warning is still due, whatever the edit does.
    if (edited && before)
        warnOfCrossings(*before, usedIn(*before));
    // The row is removed and nothing is settled: the warning state stays as the last test left it.
    if (!plan) {
        if (m_sources.showRow)
            m_sources.showRow(std::nullopt);
        return;
    }
    const qint64 used = usedIn(*plan);
    if (m_sources.showRow)
        m_sources.showRow(rowText(used, plan->allowance));
    if (edited) {
        // Thresholds that the new limits put below the present use are recorded here without a
        // notification.
        keep(settledAfterEdit(used, plan->allowance, cycleContaining(m_sources.clock().date(), plan->reset)));
        return;
    }
    warnOfCrossings(*plan, used);
}

bool BudgetWatcher::sameLimits(const std::optional<DataBudget>& a, const std::optional<DataBudget>& b)
{
    // The unit is only how the allowance is shown.
    if (!a || !b)
        return !a && !b;
    return a->allowance == b->allowance && a->counts == b->counts && a->network == b->network && a->reset == b->reset;
}

std::optional<CycleUse> BudgetWatcher::currentUse() const
{
    // Reads the budget afresh and leaves m_seenBudget alone, so that check still notices an edit
    // made in between.
    const std::optional<DataBudget> plan = m_sources.budget ? m_sources.budget() : std::nullopt;
    if (!plan)
        return std::nullopt;
    return CycleUse{usedIn(*plan), plan->allowance};
}

qint64 BudgetWatcher::usedIn(const DataBudget& plan) const
{
    const Cycle cycle = cycleContaining(m_sources.clock().date(), plan.reset);
    // A missing networkUsage gives an empty list and so 0 bytes, while usage has no such fallback
    // and must be set.
    const QList<DailyUsage> days = plan.counts == Counts::network
                                       ? (m_sources.networkUsage ? m_sources.networkUsage(plan.network, cycle.first, cycle.last)
                                                                 : QList<DailyUsage>())
                                       : m_sources.usage(cycle.first, cycle.last);
    return countedBytes(days, plan.counts);
}

void BudgetWatcher::warnOfCrossings(const DataBudget& plan, qint64 used)
{
    const QDate today = m_sources.clock().date();
    const Cycle cycle = cycleContaining(today, plan.reset);
    // Works on a copy, so that keep can compare it with m_state and store a difference.
    AlertState state = m_state;
    const QList<Threshold> crossed = newlyCrossed(used, plan.allowance, cycle, state);
    // Kept before anything is shown, so a look that starts while notify is still running begins
    // from the new state.
    keep(state);
    for (const Threshold threshold : crossed) {
        const auto [title, body] = warningText(threshold, used, plan.allowance, cycle, today);
        if (m_sources.notifier)
            m_sources.notifier->notify(title, body);
    }
}

void BudgetWatcher::keep(const AlertState& state)
{
    // Looks come every few seconds; without this comparison each one under a budget would write
    // the preferences.
    if (state == m_state)
        return;
    m_state = state;
    if (m_sources.preferences)
        writeAlertState(*m_sources.preferences, m_state);
}

} // namespace budget
