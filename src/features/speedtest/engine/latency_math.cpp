/*
 * Cleans a series of connect times and reduces it to a median and a jitter. The filter keeps
 * measurement order, which the jitter depends on because it compares neighbours.
 */
#include "features/speedtest/engine/latency_math.h"

#include <algorithm>
#include <cmath>

QList<double> withoutRetransmits(const QList<double>& samples)
{
    if (samples.size() < 4)
        return samples;
    QList<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const double m = sorted[sorted.size() / 2]; // the upper middle for an even count
    QList<double> kept;
    for (const double x : samples) {
        // For 10, 11, 250, 12 the upper median is 12; 250 exceeds both 36 and 212, so it goes and
        // three remain.
        if (!(x > 3 * m && x > m + 200))
            kept << x;
    }
    return kept.size() < 3 ? samples : kept;
}

double median(QList<double> samples)
{
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const qsizetype n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

double jitterOf(const QList<double>& samples)
{
    if (samples.size() < 2)
        return 0;
    double sum = 0;
    for (qsizetype i = 1; i < samples.size(); ++i)
        sum += std::abs(samples[i] - samples[i - 1]);
    return sum / double(samples.size() - 1);
}
