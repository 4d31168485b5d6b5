#include "core/format.h"

#include "core/date_pattern.h"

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

QString fixed(double x, int decimals)
{
    return QString::number(x, 'f', decimals);
}

/// Short number for live speeds: "0", one decimal below 9.95, else a whole number.
QString num(double x)
{
    if (x < 0.05)
        return QStringLiteral("0");
    if (x < 9.95)
        return fixed(x, 1);
    return QString::number(std::round(x), 'f', 0);
}

/// Two decimals below 9.995, one below 99.95, else none: the GB and TB rule.
QString threeDigits(double x)
{
    return fixed(x, x < 9.995 ? 2 : x < 99.95 ? 1 : 0);
}

} // namespace

SpeedParts formatLiveSpeed(bool bits, double bytesPerSecond)
{
    const double speed = clean(bytesPerSecond);
    if (bits) {
        const double b = speed * 8;
        if (b < 999'500)
            return {num(b / 1e3), QStringLiteral("Kbps")};
        if (b < 999'500'000)
            return {num(b / 1e6), QStringLiteral("Mbps")};
        return {num(b / 1e9), QStringLiteral("Gbps")};
    }
    if (speed < 999.5 * kKiB)
        return {num(speed / kKiB), QStringLiteral("KB/s")};
    if (speed < 999.5 * kMiB)
        return {num(speed / kMiB), QStringLiteral("MB/s")};
    return {num(speed / kGiB), QStringLiteral("GB/s")};
}

QString formatBytes(double bytes)
{
    const double n = clean(bytes);
    if (n < kKiB)
        return QString::number(qint64(n)) + QStringLiteral(" B");
    if (n < 999.5 * kKiB)
        return fixed(n / kKiB, 0) + QStringLiteral(" KB");
    if (n < 999.5 * kMiB) {
        const double m = n / kMiB;
        return fixed(m, m < 99.95 ? 1 : 0) + QStringLiteral(" MB");
    }
    if (n < 999.5 * kGiB)
        return threeDigits(n / kGiB) + QStringLiteral(" GB");
    return threeDigits(n / kTiB) + QStringLiteral(" TB");
}

SpeedParts formatTestSpeed(TestUnit unit, double mbps)
{
    const double speed = clean(mbps);
    const bool bytes = unit == TestUnit::mbs;
    const double v = bytes ? speed * 1e6 / 8 / kMiB : speed;
    const int decimals = v < 9.995 ? 2 : v < 999.95 ? 1 : 0;
    return {fixed(v, decimals), bytes ? QStringLiteral("MB/s") : QStringLiteral("Mbps")};
}

QString formatMs(std::optional<double> ms)
{
    if (!ms)
        return QStringLiteral("--");
    if (*ms >= 10)
        return QString::number(std::round(*ms), 'f', 0);
    return fixed(*ms, 1);
}

bool desktopUses24Hour()
{
    const QString pattern = QLocale::system().timeFormat(QLocale::ShortFormat);
    return !pattern.contains(u'a', Qt::CaseInsensitive);
}

QString formatClock(const QDateTime& time, bool use24h)
{
    return formatDatePattern(time, use24h ? u"HH:mm" : u"h:mm a");
}

QString formatWhen(const QDateTime& time, bool use24h, bool withYear, const Clock& clock)
{
    const QDateTime now = clock();
    const qint64 elapsedMs = time.msecsTo(now);
    if (elapsedMs >= 0 && elapsedMs < 60'000)
        return QStringLiteral("Just now");
    if (elapsedMs >= 0 && elapsedMs < 3'600'000)
        return QString::number(elapsedMs / 60'000) + QStringLiteral(" min ago");
    // Calendar days, not 24-hour spans, so a day shortened by a clock change still counts as one.
    const qint64 days = time.date().daysTo(now.date());
    if (days < 1)
        return formatClock(time, use24h);
    if (days == 1)
        return QStringLiteral("Yesterday ") + formatClock(time, use24h);
    if (days < 7)
        return formatDatePattern(time, u"EEE") + u' ' + formatClock(time, use24h);
    return formatDatePattern(time, withYear ? u"d MMM y" : u"d MMM");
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
        return QStringLiteral("Wi\u2011Fi");
    if (type == u"mobile")
        return QStringLiteral("Mobile data");
    if (type == u"ethernet")
        return QStringLiteral("Ethernet");
    if (type == u"vpn")
        return QStringLiteral("VPN");
    if (type == u"none")
        return QStringLiteral("Offline");
    return QStringLiteral("Connected");
}
