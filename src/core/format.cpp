#include "core/format.h"

#include "core/date_pattern.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kKiB = 1024.0;
constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kGiB = kMiB * 1024.0;
constexpr double kTiB = kGiB * 1024.0;

double clean(double x)
{
    return std::isfinite(x) && x > 0 ? x : 0.0;
}

QLocale& shownLocale()
{
    static QLocale locale = QLocale::c();
    return locale;
}

QString fixed(double x, int decimals)
{
    return formatNumber(x, decimals);
}

QString unitName(const char* text, Wording wording = Wording::shown)
{
    return wording == Wording::plain ? QString::fromLatin1(text) : QCoreApplication::translate("Units", text);
}

/// Short number for live speeds: "0", one decimal below 9.95, else a whole number.
QString num(double x, Wording wording)
{
    const auto write = [wording](double value, int decimals) {
        return wording == Wording::plain ? QString::number(value, 'f', decimals) : fixed(value, decimals);
    };
    if (x < 0.05)
        return write(0, 0);
    if (x < 9.95)
        return write(x, 1);
    return write(std::round(x), 0);
}

/// Two decimals below 9.995, one below 99.95, else none: the GB and TB rule.
QString threeDigits(double x)
{
    return fixed(x, x < 9.995 ? 2 : x < 99.95 ? 1 : 0);
}

} // namespace

QLocale displayLocale()
{
    return shownLocale();
}

void setDisplayLocale(const QLocale& locale)
{
    shownLocale() = locale;
    shownLocale().setNumberOptions(QLocale::OmitGroupSeparator);
}

QString formatNumber(double value, int decimals)
{
    if (shownLocale().language() == QLocale::C)
        return QString::number(value, 'f', decimals);
    return shownLocale().toString(value, 'f', decimals);
}

QString formatShownDate(const QDateTime& time, QStringView pattern)
{
    if (shownLocale().language() == QLocale::C)
        return formatDatePattern(time, pattern);
    return formatDatePattern(time, pattern, shownLocale());
}

QString formatShownDate(QDate day, QStringView pattern)
{
    return formatShownDate(QDateTime(day, QTime(0, 0)), pattern);
}

SpeedParts formatLiveSpeed(bool bits, double bytesPerSecond, Wording wording)
{
    const double speed = clean(bytesPerSecond);
    if (bits) {
        const double b = speed * 8;
        if (b < 999'500)
            return {num(b / 1e3, wording), unitName(QT_TRANSLATE_NOOP("Units", "Kbps"), wording)};
        if (b < 999'500'000)
            return {num(b / 1e6, wording), unitName(QT_TRANSLATE_NOOP("Units", "Mbps"), wording)};
        return {num(b / 1e9, wording), unitName(QT_TRANSLATE_NOOP("Units", "Gbps"), wording)};
    }
    if (speed < 999.5 * kKiB)
        return {num(speed / kKiB, wording), unitName(QT_TRANSLATE_NOOP("Units", "KB/s"), wording)};
    if (speed < 999.5 * kMiB)
        return {num(speed / kMiB, wording), unitName(QT_TRANSLATE_NOOP("Units", "MB/s"), wording)};
    return {num(speed / kGiB, wording), unitName(QT_TRANSLATE_NOOP("Units", "GB/s"), wording)};
}

QString formatBytes(double bytes)
{
    const double n = clean(bytes);
    if (n < kKiB)
        return fixed(std::floor(n), 0) + u' ' + unitName(QT_TRANSLATE_NOOP("Units", "B"));
    if (n < 999.5 * kKiB)
        return fixed(n / kKiB, 0) + u' ' + unitName(QT_TRANSLATE_NOOP("Units", "KB"));
    if (n < 999.5 * kMiB) {
        const double m = n / kMiB;
        return fixed(m, m < 99.95 ? 1 : 0) + u' ' + unitName(QT_TRANSLATE_NOOP("Units", "MB"));
    }
    if (n < 999.5 * kGiB)
        return threeDigits(n / kGiB) + u' ' + unitName(QT_TRANSLATE_NOOP("Units", "GB"));
    return threeDigits(n / kTiB) + u' ' + unitName(QT_TRANSLATE_NOOP("Units", "TB"));
}

SpeedParts formatTestSpeed(TestUnit unit, double mbps)
{
    const double speed = clean(mbps);
    const bool bytes = unit == TestUnit::mbs;
    const double v = bytes ? speed * 1e6 / 8 / kMiB : speed;
    const int decimals = v < 9.995 ? 2 : v < 999.95 ? 1 : 0;
    return {fixed(v, decimals), bytes ? unitName(QT_TRANSLATE_NOOP("Units", "MB/s")) : unitName(QT_TRANSLATE_NOOP("Units", "Mbps"))};
}

QString formatMs(std::optional<double> ms)
{
    if (!ms)
        return QStringLiteral("--");
    if (*ms >= 10)
        return fixed(std::round(*ms), 0);
    return fixed(*ms, 1);
}

bool desktopUses24Hour()
{
    const QString pattern = QLocale::system().timeFormat(QLocale::ShortFormat);
    return !pattern.contains(u'a', Qt::CaseInsensitive);
}

QString formatClock(const QDateTime& time, bool use24h)
{
    return formatShownDate(time, use24h ? u"HH:mm" : u"h:mm a");
}

QString formatWhen(const QDateTime& time, bool use24h, bool withYear, const Clock& clock)
{
    const QDateTime now = clock();
    const qint64 elapsedMs = time.msecsTo(now);
    if (elapsedMs >= 0 && elapsedMs < 60'000)
        return QCoreApplication::translate("Format", "Just now");
    const int minutes = int(elapsedMs / 60'000);
    if (elapsedMs >= 0 && minutes < 60)
        //: A time relative to now, in whole minutes
        return QCoreApplication::translate("Format", "%n min ago", nullptr, minutes);
    // Calendar days, not 24-hour spans, so a day shortened by a clock change still counts as one.
    const qint64 days = time.date().daysTo(now.date());
    if (days < 1)
        return formatClock(time, use24h);
    if (days == 1)
        //: %1: a time of day ("9:05 PM")
        return QCoreApplication::translate("Format", "Yesterday %1").arg(formatClock(time, use24h));
    if (days < 7)
        return formatShownDate(time, u"EEE") + u' ' + formatClock(time, use24h);
    return formatShownDate(time, withYear ? QCoreApplication::translate("DatePattern", "d MMM y")
                                          : QCoreApplication::translate("DatePattern", "d MMM"));
}

QDate dayFromKey(QStringView key)
{
    // Parsed by hand: the usage page reads a key per stored day of the period it shows.
    if (key.size() != 10 || key[4] != u'-' || key[7] != u'-')
        return {};
    auto number = [key](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype n = from; n < from + count; ++n) {
            const char16_t digit = key[n].unicode();
            if (digit < u'0' || digit > u'9')
                return -1;
            value = value * 10 + (digit - u'0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    return QDate(year, month, day);
}

QString dayKey(QDate day)
{
    if (!day.isValid())
        return {};
    if (day.year() < 1 || day.year() > 9999) // beyond four digits, signed as ISO 8601 writes them
        return QStringLiteral("%1%2-%3-%4")
            .arg(day.year() < 0 ? QStringLiteral("-") : QString())
            .arg(std::abs(day.year()), 4, 10, QLatin1Char('0'))
            .arg(day.month(), 2, 10, QLatin1Char('0'))
            .arg(day.day(), 2, 10, QLatin1Char('0'));
    // Made by hand: the meter asks for today's key every second.
    char16_t text[10];
    int year = day.year();
    for (int n = 3; n >= 0; --n, year /= 10)
        text[n] = char16_t(u'0' + year % 10);
    text[4] = u'-';
    text[5] = char16_t(u'0' + day.month() / 10);
    text[6] = char16_t(u'0' + day.month() % 10);
    text[7] = u'-';
    text[8] = char16_t(u'0' + day.day() / 10);
    text[9] = char16_t(u'0' + day.day() % 10);
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString networkLabel(const QString& type)
{
    if (type == u"wifi")
        return QCoreApplication::translate("Format", "Wi‑Fi");
    if (type == u"mobile")
        return QCoreApplication::translate("Format", "Mobile data");
    if (type == u"ethernet")
        return QCoreApplication::translate("Format", "Ethernet");
    if (type == u"vpn")
        return QCoreApplication::translate("Format", "VPN");
    if (type == u"none")
        return QCoreApplication::translate("Format", "Offline");
    //: The network type when Korvane cannot tell which kind of link is in use
    return QCoreApplication::translate("Format", "Connected");
}
