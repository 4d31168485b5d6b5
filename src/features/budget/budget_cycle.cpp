/*
 * Turns a day and a reset rule into the cycle around it; both ends come from the same clamped
 * month lookup, so neighbouring cycles meet without a gap or an overlap.
 */
#include "features/budget/budget_cycle.h"

#include <algorithm>

namespace budget {

qint64 Cycle::daysLeft(QDate today) const
{
    if (!today.isValid() || today > last)
        return 0;
    // A day before the cycle counts as its first, so the answer never exceeds the cycle's length.
    return std::max(today, first).daysTo(last) + 1;
}

QDate resetDateIn(int year, int month, ResetDay reset)
{
    const QDate firstOfMonth(year, month, 1);
    if (!firstOfMonth.isValid())
        return {};
    const int days = firstOfMonth.daysInMonth();
    return QDate(year, month, reset.lastDay ? days : std::clamp(reset.day, 1, days));
}

Cycle cycleContaining(QDate day, ResetDay reset)
{
    if (!day.isValid())
        return {};
    QDate start = resetDateIn(day.year(), day.month(), reset);
    if (start > day) {
        const QDate previousMonth = day.addMonths(-1);
        start = resetDateIn(previousMonth.year(), previousMonth.month(), reset);
    }
    // Only the year and month are taken from this: with reset day 31, a start of 28 February leads
    // to 31 March, not 28 March.
    const QDate nextMonth = start.addMonths(1);
    const QDate next = resetDateIn(nextMonth.year(), nextMonth.month(), reset);
    return {start, next.addDays(-1)};
}

} // namespace budget
