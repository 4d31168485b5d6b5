/*
 * Turns an anchor day and a period into the range of days shown, then sums daily records into the
 * buckets that the chart and table draw. The query keeps its own copy of today, which clips month
 * and year ranges and limits stepping, so nothing here follows midnight until rolledTo() returns a
 * query with the new day. bucketize() takes both the range and the day-or-month choice from one
 * query, and the bucket getters then apply the filter. Counters are added with saturation.
 */
#include "features/usage/usage_query.h"

#include "core/saturating.h"

#include "core/date_pattern.h"
#include "core/format.h"

#include <QCoreApplication>
#include <QHash>

namespace {

QDate firstOfMonth(QDate day)
{
    return QDate(day.year(), day.month(), 1);
}

QDate lastOfMonth(QDate day)
{
    return QDate(day.year(), day.month(), day.daysInMonth());
}

} // namespace

UsageQuery::UsageQuery(QDate anchor, UsagePeriod period, std::optional<QDate> today, std::optional<DateRange> custom)
    : m_anchor(anchor), m_period(period), m_today(today.value_or(QDate::currentDate())), m_custom(custom)
{
}

UsageQuery UsageQuery::initial(const Clock& clock)
{
    // The clock is read once, so anchor and today are the same day even if midnight passes during
    // the call.
    const QDate today = clock().date();
    return UsageQuery(today, UsagePeriod::week, today);
}

DateRange UsageQuery::range() const
{
    switch (m_period) {
    case UsagePeriod::week:
        // Both ends count, so six days back makes seven: an anchor of 12 March gives 6 to 12
        // March.
        return {m_anchor.addDays(-6), m_anchor};
    case UsagePeriod::month:
        // The current month stops at today, which keeps days to come out of the buckets and the
        // average; a past month keeps its real last day.
        return {firstOfMonth(m_anchor), std::min(lastOfMonth(m_anchor), m_today)};
    case UsagePeriod::year:
        return {QDate(m_anchor.year(), 1, 1), std::min(QDate(m_anchor.year(), 12, 31), m_today)};
    case UsagePeriod::custom:
        break;
    }
    if (m_custom)
        return *m_custom;
    // Custom without a stored range falls back to the week ending today.
    return {m_today.addDays(-6), m_today};
}

bool UsageQuery::groupByMonth() const
{
    if (m_period == UsagePeriod::year)
        return true;
    if (m_period != UsagePeriod::custom)
        return false;
    const DateRange days = range();
    // daysTo() leaves out one end: 1 January to 4 March 2026 gives 62 and stays by day, while 5
    // March gives 63 and switches to months.
    return days.start.daysTo(days.end) > 62;
}

QString UsageQuery::title() const
{
    if (m_period == UsagePeriod::month)
        return formatShownDate(m_anchor, QCoreApplication::translate("DatePattern", "MMMM y"));
    if (m_period == UsagePeriod::year)
        return QString::number(m_anchor.year());
    const DateRange days = range();
    const QString pattern = days.start.year() == days.end.year() ? QCoreApplication::translate("DatePattern", "d MMM") : QCoreApplication::translate("DatePattern", "d MMM y");
    //: A range of days: its first and its last
    return QCoreApplication::translate("UsageQuery", "%1 – %2")
        .arg(formatShownDate(days.start, pattern), formatShownDate(days.end, pattern));
}

bool UsageQuery::canGoNext() const
{
    switch (m_period) {
    case UsagePeriod::week:
        return m_anchor < m_today;
    case UsagePeriod::month:
        return firstOfMonth(m_anchor) < firstOfMonth(m_today);
    case UsagePeriod::year:
        return m_anchor.year() < m_today.year();
    case UsagePeriod::custom:
        break;
    }
    return false;
}

UsageQuery UsageQuery::step(int n) const
{
    QDate candidate = m_anchor;
    switch (m_period) {
    case UsagePeriod::week:
        // Widened before multiplying, so a large n cannot overflow int.
        candidate = m_anchor.addDays(7 * qint64(n));
        break;
    case UsagePeriod::month:
        candidate = firstOfMonth(m_anchor).addMonths(n);
        break;
    case UsagePeriod::year:
        candidate = QDate(m_anchor.year() + n, 1, 1);
        break;
    case UsagePeriod::custom:
        break;
    }
    // With today at 12 March, a week anchored on 10 March steps to 17 March and is pulled back to
    // 12 March.
    return UsageQuery(candidate > m_today ? m_today : candidate, m_period, m_today, m_custom);
}

UsageQuery UsageQuery::withPeriod(UsagePeriod period) const
{
    // The anchor returns to today, while the custom range is carried along so that choosing custom
    // again finds it.
    return UsageQuery(m_today, period, m_today, m_custom);
}

UsageQuery UsageQuery::withCustom(DateRange range) const
{
    return UsageQuery(m_today, UsagePeriod::custom, m_today, range);
}

UsageQuery UsageQuery::rolledTo(const QDateTime& now) const
{
    const QDate day = now.date();
    if (day == m_today)
        return *this;
    // The anchor is compared with the old today: one that sat on it moves to the new day, any
    // other stays. Today advances in both cases, so the limits loosen even for a query left in the
    // past.
    return UsageQuery(m_anchor == m_today ? day : m_anchor, m_period, day, m_custom);
}

qint64 UsageBucket::rx(NetFilter filter) const
{
    switch (filter) {
    case NetFilter::mobile:
        return mobileRx;
    case NetFilter::wifi:
        return wifiRx;
    case NetFilter::all:
        break;
    }
    return saturatingAdd(mobileRx, wifiRx);
}

qint64 UsageBucket::tx(NetFilter filter) const
{
    switch (filter) {
    case NetFilter::mobile:
        return mobileTx;
    case NetFilter::wifi:
        return wifiTx;
    case NetFilter::all:
        break;
    }
    return saturatingAdd(mobileTx, wifiTx);
}

QString UsageBucket::label() const
{
    return formatShownDate(start, byMonth ? QCoreApplication::translate("DatePattern", "MMM y") : QCoreApplication::translate("DatePattern", "EEE, d MMM"));
}

QList<UsageBucket> bucketize(const QList<DailyUsage>& records, const UsageQuery& query)
{
    const DateRange days = query.range();
    const bool byMonth = query.groupByMonth();
    // Buckets are keyed by Julian day of their start: a day, or the first of its month.
    auto keyOf = [byMonth](QDate day) {
        return (byMonth ? firstOfMonth(day) : day).toJulianDay();
    };

    QList<UsageBucket> buckets;
    if (byMonth) {
        // Starting from the first keeps each step on a first, matching keyOf(); from 31 January,
        // addMonths(1) would give 28 February and records would miss their bucket.
        for (QDate month = firstOfMonth(days.start); month <= days.end; month = month.addMonths(1))
            buckets.append({month, true});
    } else {
        for (QDate day = days.start; day <= days.end; day = day.addDays(1))
            buckets.append({day, false});
    }
    QHash<qint64, qsizetype> index;
    index.reserve(buckets.size());
    for (qsizetype n = 0; n < buckets.size(); ++n)
        index.insert(buckets[n].start.toJulianDay(), n);

    for (const DailyUsage& record : records) {
        const QDate day = dayFromKey(record.day);
        if (!day.isValid())
            continue;
        const auto found = index.constFind(keyOf(day));
        if (found == index.constEnd())
            continue;
        UsageBucket& bucket = buckets[*found];
        // Added rather than assigned, because a month takes many records and a day may occur
        // twice.
        bucket.mobileRx = saturatingAdd(bucket.mobileRx, record.mobileRx);
        bucket.mobileTx = saturatingAdd(bucket.mobileTx, record.mobileTx);
        bucket.wifiRx = saturatingAdd(bucket.wifiRx, record.wifiRx);
        bucket.wifiTx = saturatingAdd(bucket.wifiTx, record.wifiTx);
    }
    return buckets;
}

double averagePerBucket(const QList<UsageBucket>& buckets, NetFilter filter)
{
    if (buckets.isEmpty())
        return 0;
    // Summed as double, so large totals cannot overflow an integer.
    double sum = 0;
    for (const UsageBucket& bucket : buckets)
        sum += double(bucket.total(filter));
    return sum / double(buckets.size());
}
