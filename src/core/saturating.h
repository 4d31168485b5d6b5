#pragma once

#include <QtGlobal>

#include <limits>

/// a + b for byte counts, held at the largest (or smallest) value instead of wrapping round: a
/// damaged or hand-edited usage file may hold counters near 2^63.
inline qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}
