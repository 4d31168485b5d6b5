#pragma once

#include <QList>
#include <QString>

#include <optional>

/// Drops connect times inflated by a retransmitted connection request: with at least four
/// samples, those above both 3× and 200 ms more than the (upper) median, unless fewer than
/// three would remain.
QList<double> withoutRetransmits(const QList<double>& samples);
/// The median: the middle value, or the mean of the two middle values. 0 for no samples.
double median(QList<double> samples);
/// The mean absolute difference between consecutive samples, in measurement order.
double jitterOf(const QList<double>& samples);
