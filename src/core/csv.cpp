#include "core/csv.h"

#include <charconv>
#include <cmath>

void CsvWriter::row(std::initializer_list<QByteArray> fields)
{
    bool first = true;
    for (const QByteArray& field : fields) {
        if (!first)
            m_data += ',';
        first = false;
        m_data += field;
    }
    m_data += "\r\n";
}

QByteArray CsvWriter::text(const QString& value)
{
    QByteArray utf8 = value.toUtf8();
    const bool quoted = utf8.contains(',') || utf8.contains('"') || utf8.contains('\n') || utf8.contains('\r');
    if (!quoted)
        return utf8;
    utf8.replace("\"", "\"\"");
    return '"' + utf8 + '"';
}

QByteArray CsvWriter::number(qint64 value)
{
    return QByteArray::number(value);
}

QByteArray CsvWriter::number(double value)
{
    if (!std::isfinite(value))
        return {};
    // Fixed notation at the shortest length that still reads back as the same value; the largest
    // double takes 309 digits.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return {};
    return QByteArray(buffer, int(end - buffer));
}

QByteArray CsvWriter::timestamp(const QDateTime& time)
{
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return (time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
            QStringLiteral("%1%2:%3")
                .arg(QChar(offset < 0 ? u'-' : u'+'))
                .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                .arg(minutes % 60, 2, 10, QLatin1Char('0')))
        .toLatin1();
}
