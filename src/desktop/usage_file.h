#pragma once

#include <QByteArray>
#include <QString>

#include <string>

/// The bytes of a usage file. Throws std::runtime_error saying why it cannot be read.
QByteArray readUsageBytes(const QString& path);

/// A byte count read back from a usage file, as the parser reports the number: never below zero
/// and never endless, truncated toward zero and held within range. Anything else throws
/// std::runtime_error naming the day whose value holds it: a file is never a way to subtract
/// from a total.
qint64 storedCount(qint64 number, const std::string& day);
qint64 storedCount(quint64 number);
qint64 storedCount(double number, const std::string& day);

/// Appends `text` as a JSON string: as it is when it needs no escaping (day keys), else escaped.
void appendJsonText(QByteArray& out, const QString& text);
