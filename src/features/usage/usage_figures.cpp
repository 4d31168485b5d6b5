#include "features/usage/usage_figures.h"

#include "core/date_pattern.h"
#include "core/format.h"
#include "core/saturating.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

/// A figure of the header line: its spaces kept, so the line breaks only between its parts.
QString unbroken(double bytes)
{
    return formatBytes(bytes).replace(u' ', QChar(0x00A0));
}

} // namespace

UsageSums sumsOf(const QList<UsageBucket>& buckets, NetFilter filter)
{
    UsageSums sums;
    for (const UsageBucket& bucket : buckets) {
        sums.tallest = std::max(sums.tallest, bucket.total(filter));
        sums.down = saturatingAdd(sums.down, bucket.rx(filter));
        sums.up = saturatingAdd(sums.up, bucket.tx(filter));
        sums.total = saturatingAdd(sums.total, bucket.total(filter));
    }
    return sums;
}

/// The bars of the chart: segments by network kind (or direction) and the labels under them.
QList<UsageBucketModel::Row> barsOf(const QList<UsageBucket>& buckets, NetFilter filter, bool showNetworks,
                                    bool week)
{
    const qsizetype n = buckets.size();
    // Beyond 25 bars only every ⌈n/7⌉th and the last one are labelled.
    const qsizetype every = n > 25 ? (n + 6) / 7 : 1;
    QList<UsageBucketModel::Row> bars;
    bars.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const UsageBucket& bucket = buckets[i];
        UsageBucketModel::Row bar;
        bar.bucket = int(i);
        bar.down = double(bucket.rx(filter));
        bar.up = double(bucket.tx(filter));
        bar.total = double(bucket.total(filter));
        if (showNetworks) {
            bar.lower = filter == NetFilter::wifi ? 0 : double(bucket.total(NetFilter::mobile));
            bar.upper = filter == NetFilter::mobile ? 0 : double(bucket.total(NetFilter::wifi));
        } else {
            bar.lower = bar.down;
            bar.upper = bar.up;
        }
        //: A bar of the usage chart as a screen reader and its tooltip say it: the day or month,
        //: then the data used ("Tue, 3 Mar: 1.2 GB").
        bar.label = QCoreApplication::translate("UsageFigures", "%1: %2").arg(bucket.label(), formatBytes(bar.total));
        if (i % every == 0 || i == n - 1) {
            if (week)
                bar.axisLabel = formatShownDate(bucket.start, u"EEE").left(2);
            else
                bar.axisLabel = formatShownDate(bucket.start, bucket.byMonth ? u"MMMMM" : u"d");
        }
        bars.append(std::move(bar));
    }
    return bars;
}

QString headlineOf(const UsageBucket& bucket, NetFilter filter)
{
    return bucket.label() + QStringLiteral("  ·  ↓\u00a0") + unbroken(double(bucket.rx(filter)))
           + QStringLiteral("  ↑\u00a0") + unbroken(double(bucket.tx(filter)));
}
