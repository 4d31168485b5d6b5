#pragma once

#include <QDate>

/// The calendar of a monthly data plan: which days one allowance covers.
namespace budget {

/// The day of the month a plan starts over: a day number (a month too short for it starts over
/// on its last day), or always the month's last day.
struct ResetDay {
    int day = 1;          ///< 1–31; ignored when `lastDay` is set
    bool lastDay = false;

    static ResetDay monthEnd() { return {31, true}; }
    bool operator==(const ResetDay&) const = default;
};

/// The days of one allowance, both ends included.
struct Cycle {
    QDate first;
    QDate last;

    /// How many days the cycle spans.
    qint64 length() const { return first.daysTo(last) + 1; }
    /// The days from `today` to the cycle's last, today included; 0 once the cycle is over.
    qint64 daysLeft(QDate today) const;
    bool contains(QDate day) const { return first <= day && day <= last; }
    bool operator==(const Cycle&) const = default;
};

/// The day in `year`'s `month` on which the plan starts over.
QDate resetDateIn(int year, int month, ResetDay reset);

/// The cycle `day` falls in: from the last start on or before it to the day before the next.
/// Calendar days only, so a change of the clock (summer time, a time zone) never moves a
/// cycle's ends; an invalid day gives an invalid cycle.
Cycle cycleContaining(QDate day, ResetDay reset);

} // namespace budget
