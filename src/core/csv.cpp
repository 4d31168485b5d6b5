#include "core/csv.h"

#include "core/plain_number.h"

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
    if (!utf8.isEmpty() && QByteArrayView("=+-@\t\r").contains(utf8.front()))
        utf8.prepend('\'');
    const bool quoted = utf8.contains(',') || utf8.contains('"') || utf8.contains('\n') || utf8.contains('\r');
    if (!quoted)
        return utf8;
    utf8.replace("\"", "\"\"");
    return '"' + utf8 + '"';
}

QByteArray CsvWriter::number(qint64 value)
{
    return plainNumber(value);
}

QByteArray CsvWriter::number(double value)
{
    return plainNumber(value);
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
