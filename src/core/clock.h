#pragma once

#include <QDateTime>

#include <functional>

/// The wall-clock seam: everything that reads "now" takes one of these, so tests can fix the time.
using Clock = std::function<QDateTime()>;

inline Clock systemClock()
{
    return [] {
        return QDateTime::currentDateTime();
    };
}

/// A clock that always answers the same time (tests).
inline Clock fixedClock(const QDateTime& at)
{
    return [at] {
        return at;
    };
}
