#pragma once

#include "core/saturating.h"

#include "core/clock.h"
#include "desktop/usage_store.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

/// The kinds of period the usage page shows.
enum class UsagePeriod { week, month, year, custom };
/// Which counters a figure takes: all, the mobile ones, or the Wi‑Fi and Ethernet ones.
enum class NetFilter { all, mobile, wifi };
/// The usage page's two presentations.
enum class UsageView { chart, table };

/// Two local calendar dates, both inclusive.
struct DateRange {
    QDate start;
    QDate end;
    bool operator==(const DateRange&) const = default;
};

/// Which days the usage page shows and how the user steps through time. An immutable value:
/// every change makes a new query. All arithmetic is on calendar dates, never 24-hour spans, and
/// every limit against the future uses `today` as the query last saw it, not the clock.
class UsageQuery
{
public:
    UsageQuery(QDate anchor, UsagePeriod period, std::optional<QDate> today = std::nullopt,
               std::optional<DateRange> custom = std::nullopt);

    /// A week ending today.
    static UsageQuery initial(const Clock& clock = systemClock());

    UsagePeriod period() const { return m_period; }
    QDate anchor() const { return m_anchor; }
    QDate today() const { return m_today; }
    std::optional<DateRange> custom() const { return m_custom; }

    /// The days shown: a rolling week ending on the anchor, the anchor's month or year (ending
    /// today at the latest), or the custom range.
    DateRange range() const;
    /// Months rather than days: a year, or a custom range longer than 63 days.
    bool groupByMonth() const;
    /// "March 2026", "2026", "24 Feb – 2 Mar" or "29 Dec 2025 – 4 Jan 2026".
    QString title() const;
    bool canGoNext() const;

    /// Moved by n periods; a step that would pass today lands on today.
    UsageQuery step(int n) const;
    UsageQuery withPeriod(UsagePeriod period) const;
    UsageQuery withCustom(DateRange range) const;
    /// The query after the date may have changed: a query on the current period follows to the
    /// new day; one the user stepped back with stays where it was.
    UsageQuery rolledTo(const QDateTime& now) const;

    bool operator==(const UsageQuery&) const = default;

private:
    QDate m_anchor;
    UsagePeriod m_period;
    QDate m_today;
    std::optional<DateRange> m_custom;
};

/// One bar of the chart and one row of the table: a day, or a month.
struct UsageBucket {
    QDate start;
    bool byMonth = false;
    qint64 mobileRx = 0;
    qint64 mobileTx = 0;
    qint64 wifiRx = 0;
    qint64 wifiTx = 0;

    qint64 rx(NetFilter filter) const;
    qint64 tx(NetFilter filter) const;
    qint64 total(NetFilter filter) const { return saturatingAdd(rx(filter), tx(filter)); }
    /// "Mar 2026" for a month, "Tue, 3 Mar" for a day.
    QString label() const;
};

/// One bucket per day or month of the query's range, oldest first, empty ones included, with the
/// records of the range summed in; records outside the range are ignored.
QList<UsageBucket> bucketize(const QList<DailyUsage>& records, const UsageQuery& query);
/// The mean of total(filter) over all buckets (0 for none); empty buckets count as zero.
double averagePerBucket(const QList<UsageBucket>& buckets, NetFilter filter);
