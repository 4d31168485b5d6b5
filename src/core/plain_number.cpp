#include "core/plain_number.h"

#include <charconv>
#include <cmath>

QByteArray plainNumber(double value)
{
    if (!std::isfinite(value))
        return {};
    // The largest double takes 309 digits.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return {};
    return QByteArray(buffer, int(end - buffer));
}

QByteArray plainNumber(qint64 value)
{
    return QByteArray::number(value);
}
