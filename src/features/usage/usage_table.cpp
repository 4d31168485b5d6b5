#include "features/usage/usage_table.h"

#include "core/date_pattern.h"
#include "core/format.h"
#include "core/saturating.h"

#include <QCoreApplication>

#include <algorithm>

void UsageTable::setHideEmpty(bool hide)
{
    if (hide == m_hideEmpty)
        return;
    m_hideEmpty = hide;
    rebuild();
}

QString UsageTable::countText() const
{
    return countText(m_rows.count(), !m_input.buckets.isEmpty() && m_input.buckets.first().byMonth);
}

QString UsageTable::countText(qsizetype rows, bool byMonth)
{
    //: Above the usage table: how many rows (months, or days) it shows.
    return byMonth ? tr("%n months", nullptr, int(rows)) : tr("%n days", nullptr, int(rows));
}

QString UsageTable::firstHeader() const
{
    //: Column headings of the usage table: mobile data, or the data downloaded.
    return networkSplit() ? tr("Mobile") : tr("Down");
}

QString UsageTable::secondHeader() const
{
    //: Column headings of the usage table: Wi‑Fi and Ethernet data, or the data uploaded.
    return networkSplit() ? tr("Wi‑Fi & Ethernet") : tr("Up");
}

QStringList UsageTable::rowLabels() const
{
    //: The usage table's last row: the period's sums. The same word as there.
    QStringList labels{tr("Total")};
    for (const UsageBucketModel::Row& row : m_rows.rows())
        labels.append(row.rowLabel);
    return labels;
}

QStringList UsageTable::figureTexts() const
{
    QStringList texts{formatBytes(m_firstSum), formatBytes(m_secondSum), formatBytes(m_grandTotal)};
    for (const UsageBucketModel::Row& row : m_rows.rows())
        texts << formatBytes(row.first) << formatBytes(row.second) << formatBytes(row.total);
    return texts;
}

void UsageTable::sortOn(SortBy key)
{
    if (key == m_sortBy) {
        m_descending = !m_descending;
    } else {
        m_sortBy = key;
        m_descending = true;
    }
    rebuild();
}

void UsageTable::show(Input input)
{
    m_input = std::move(input);
    rebuild();
}

QString UsageTable::rowLabel(const UsageBucket& bucket, QDate today)
{
    if (bucket.byMonth)
        return formatShownDate(bucket.start, QCoreApplication::translate("DatePattern", "MMM y"));
    const qint64 ago = bucket.start.daysTo(today);
    if (ago == 0)
        return tr("Today");
    if (ago == 1)
        return tr("Yesterday");
    return formatShownDate(bucket.start, QCoreApplication::translate("DatePattern", "EEE d MMM"));
}

QList<UsageBucketModel::Row> UsageTable::rowsOf(const Input& input, SortBy sortBy, bool descending, bool hideEmpty)
{
    const bool split = input.filter == NetFilter::all && input.showNetworks;
    QList<UsageBucketModel::Row> rows;
    for (qsizetype n = 0; n < input.buckets.size(); ++n) {
        const UsageBucket& bucket = input.buckets[n];
        const qint64 total = bucket.total(input.filter);
        if (hideEmpty && total == 0)
            continue;
        UsageBucketModel::Row row;
        row.bucket = int(n);
        row.label = bucket.label();
        row.rowLabel = rowLabel(bucket, input.today);
        row.down = double(bucket.rx(input.filter));
        row.up = double(bucket.tx(input.filter));
        row.first = split ? double(bucket.total(NetFilter::mobile)) : row.down;
        row.second = split ? double(bucket.total(NetFilter::wifi)) : row.up;
        row.total = double(total);
        rows.append(std::move(row));
    }
    // Buckets come oldest first, so the date order is the bucket order.
    auto before = [sortBy](const UsageBucketModel::Row& a, const UsageBucketModel::Row& b) {
        return sortBy == SortBy::Date ? a.bucket < b.bucket : a.total < b.total;
    };
    if (descending)
        std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return before(b, a); });
    else
        std::stable_sort(rows.begin(), rows.end(), before);
    return rows;
}

void UsageTable::rebuild()
{
    // The sums cover the whole period; rows hidden as empty add nothing to them anyway.
    const bool split = networkSplit();
    qint64 first = 0;
    qint64 second = 0;
    qint64 total = 0;
    for (const UsageBucket& bucket : std::as_const(m_input.buckets)) {
        first = saturatingAdd(first, split ? bucket.total(NetFilter::mobile) : bucket.rx(m_input.filter));
        second = saturatingAdd(second, split ? bucket.total(NetFilter::wifi) : bucket.tx(m_input.filter));
        total = saturatingAdd(total, bucket.total(m_input.filter));
    }
    m_firstSum = double(first);
    m_secondSum = double(second);
    m_grandTotal = double(total);
    m_rows.setRows(rowsOf(m_input, m_sortBy, m_descending, m_hideEmpty));
    Q_EMIT changed();
}
