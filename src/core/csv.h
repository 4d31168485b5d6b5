#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <initializer_list>

/// Comma-separated values as spreadsheets and the usual readers take them: UTF-8, fields joined
/// by commas, each record ended by CR LF, a field quoted (its quotes doubled) only when it holds
/// a comma, a quote or a line break. Numbers are plain: no units, no thousands separators, no
/// exponent. Text that a spreadsheet would take for a formula gets a leading apostrophe.
class CsvWriter
{
public:
    /// One record.
    void row(std::initializer_list<QByteArray> fields);

    /// A network's name is whatever anyone nearby broadcasts: text beginning with "=", "+", "-",
    /// "@", a tab or a carriage return would run as a formula when a spreadsheet opens the file,
    /// so it is written after an apostrophe ("'=1+1"), which spreadsheets show as text.
    static QByteArray text(const QString& value);
    /// As plainNumber: a double not finite is an empty field.
    static QByteArray number(qint64 value);
    static QByteArray number(double value);
    /// "2026-12-17T21:05:09+01:00": the time at its own offset from UTC, to the second.
    static QByteArray timestamp(const QDateTime& time);

    const QByteArray& data() const { return m_data; }

private:
    QByteArray m_data;
};
