#include "core/date_pattern.h"

#include <array>

namespace {

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};

QString padded(int value, qsizetype width)
{
    return QStringLiteral("%1").arg(value, int(width), 10, QLatin1Char('0'));
}

QString name(const char* full, qsizetype count)
{
    const QString text = QString::fromLatin1(full);
    if (count == 4)
        return text;
    if (count >= 5)
        return text.left(1);
    return text.left(3);
}

void appendField(QString& out, QChar letter, qsizetype count, const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    switch (letter.unicode()) {
    case 'y':
        if (count == 2)
            out += padded(date.year() % 100, 2);
        else
            out += padded(date.year(), count);
        return;
    case 'M':
    case 'L':
        if (count <= 2)
            out += padded(date.month(), count);
        else
            out += name(kMonths[date.month() - 1], count);
        return;
    case 'd':
        out += padded(date.day(), count);
        return;
    case 'E':
        out += name(kWeekdays[date.dayOfWeek() - 1], count);
        return;
    case 'h': {
        const int hour = time.hour() % 12;
        out += padded(hour == 0 ? 12 : hour, count);
        return;
    }
    case 'H':
        out += padded(time.hour(), count);
        return;
    case 'm':
        out += padded(time.minute(), count);
        return;
    case 's':
        out += padded(time.second(), count);
        return;
    case 'S': {
        const QString millis = padded(time.msec(), 3);
        out += count <= 3 ? millis.left(count) : millis + QString(count - 3, u'0');
        return;
    }
    case 'a':
        out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        return;
    default:
        out += QString(count, letter);
    }
}

} // namespace

QString formatDatePattern(const QDateTime& when, QStringView pattern)
{
    QString out;
    out.reserve(pattern.size() + 8);
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            // Quoted literal up to the closing quote; '' inside stands for one quote.
            ++i;
            while (i < pattern.size()) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                        out += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += pattern[i++];
            }
            continue;
        }
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            qsizetype count = 1;
            while (i + count < pattern.size() && pattern[i + count] == c)
                ++count;
            appendField(out, c, count, when);
            i += count;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString formatDatePattern(QDate day, QStringView pattern)
{
    return formatDatePattern(QDateTime(day, QTime(0, 0)), pattern);
}
