#pragma once

#include <QJsonValue>

#include <cmath>
#include <optional>

/// A JSON number that is a whole number (and exact as a double), as an integer; none otherwise.
/// 1.5 is not an index, a count or a time.
inline std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::trunc(number) || std::abs(number) > 9007199254740992.0)
        return std::nullopt;
    return qint64(number);
}
