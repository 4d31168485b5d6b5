#include "core/date_pattern.h"

#include <QLocale>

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

QLocale::FormatType formatOf(qsizetype count)
{
    return count == 4 ? QLocale::LongFormat : count >= 5 ? QLocale::NarrowFormat : QLocale::ShortFormat;
}

/// `names`: the locale whose month and day names and AM/PM texts are written; null for English.
void appendField(QString& out, QChar letter, qsizetype count, const QDateTime& when, const QLocale* names)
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
        else if (names && letter == u'L')
            out += names->standaloneMonthName(date.month(), formatOf(count));
        else if (names)
            out += names->monthName(date.month(), formatOf(count));
        else
            out += name(kMonths[date.month() - 1], count);
        return;
    case 'd':
        out += padded(date.day(), count);
        return;
    case 'E':
        if (names)
            out += names->dayName(date.dayOfWeek(), formatOf(count));
        else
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
        if (names)
            out += time.hour() < 12 ? names->amText() : names->pmText();
        else
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        return;
    default:
        out += QString(count, letter);
    }
}

} // namespace

namespace {

QString formatWithNames(const QDateTime& when, QStringView pattern, const QLocale* names)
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
            appendField(out, c, count, when, names);
            i += count;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

QString formatDatePattern(const QDateTime& when, QStringView pattern)
{
    return formatWithNames(when, pattern, nullptr);
}

QString formatDatePattern(QDate day, QStringView pattern)
{
    return formatDatePattern(QDateTime(day, QTime(0, 0)), pattern);
}

QString formatDatePattern(const QDateTime& when, QStringView pattern, const QLocale& names)
{
    return formatWithNames(when, pattern, &names);
}

QString formatDatePattern(QDate day, QStringView pattern, const QLocale& names)
{
    return formatDatePattern(QDateTime(day, QTime(0, 0)), pattern, names);
}
