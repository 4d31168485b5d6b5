#pragma once

#include <QByteArray>

/// A number as machines read it: plain decimal digits, no units, no thousands separators, no
/// exponent. A double is written at the shortest length that reads back as the same value
/// ("94.3", "0.0000001", "1200"); one that is not finite gives an empty array.
QByteArray plainNumber(double value);
QByteArray plainNumber(qint64 value);
