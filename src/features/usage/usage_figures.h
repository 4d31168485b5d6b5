#pragma once

// What the Data Usage page draws of a period's buckets: the sums, the chart's bars and the
// selected bar's line. Pure functions of the buckets; the page's state stays in UsageController.

#include "features/usage/usage_bucket_model.h"
#include "features/usage/usage_query.h"

#include <QList>
#include <QString>

/// A period's buckets added up under a filter; each sum is held at the largest count rather than
/// wrapping.
struct UsageSums {
    qint64 down = 0;
    qint64 up = 0;
    qint64 total = 0;
    qint64 tallest = 1; ///< the largest bucket's total, at least 1: what the bars are scaled against
};

/// The sums of `buckets` under `filter`.
UsageSums sumsOf(const QList<UsageBucket>& buckets, NetFilter filter);

/// The bars of the chart: segments by network kind (or direction) and the labels under them.
QList<UsageBucketModel::Row> barsOf(const QList<UsageBucket>& buckets, NetFilter filter, bool showNetworks,
                                    bool week);

/// The chart card's header line for a selected bar: its label, then its download and upload.
QString headlineOf(const UsageBucket& bucket, NetFilter filter);
