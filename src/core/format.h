#pragma once

#include "core/clock.h"
#include "core/settings_types.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

/// A speed split for display: screens show the number and the unit in different sizes.
struct SpeedParts {
    QString value;
    QString unit;

    /// The value, a blank and the unit ("12 Mbps").
    QString text() const { return value + u' ' + unit; }
    bool operator==(const SpeedParts&) const = default;
};

/// The locale whose conventions shown numbers follow: the C locale (English as Korvane has always
/// written it: a decimal point, no group separators) until a translation sets its language's.
/// What machines read never goes through it.
QLocale displayLocale();
void setDisplayLocale(const QLocale& locale);
/// A number with `decimals` decimals in the display locale, without group separators.
QString formatNumber(double value, int decimals);
/// A date pattern (see formatDatePattern) with the display locale's month and day names.
QString formatShownDate(const QDateTime& time, QStringView pattern);
QString formatShownDate(QDate day, QStringView pattern);

/// Who reads a text: a person (in the language shown), or a program (always as English writes
/// it: a decimal point, the English units).
enum class Wording { shown, plain };

/// A live speed in bytes per second, in bits (Kbps, Mbps, Gbps: decimal steps) or bytes
/// (KB/s, MB/s, GB/s: binary steps). Zero, negative and non-finite speeds read as 0.
SpeedParts formatLiveSpeed(bool bits, double bytesPerSecond, Wording wording = Wording::shown);
/// A byte count with binary units: "1023 B", "1 KB", "99.9 MB", "5.00 GB", "1.00 TB".
QString formatBytes(double bytes);
/// A speed-test figure given in Mbps, shown in Mbps or binary MB/s.
SpeedParts formatTestSpeed(TestUnit unit, double mbps);
/// A latency in milliseconds: "--" for none, one decimal below 10, whole numbers from 10.
QString formatMs(std::optional<double> ms);
/// A time relative to now: "Just now", "5 min ago", the time of day today, "Yesterday 9:05 PM",
/// the weekday within a week, else the date.
QString formatWhen(const QDateTime& time, bool use24h, bool withYear = false, const Clock& clock = systemClock());
/// Whether the desktop's locale reads times on a 24-hour clock.
bool desktopUses24Hour();
/// A time of day: "21:05" or "9:05 PM".
QString formatClock(const QDateTime& time, bool use24h);
/// The key of a local calendar day: "yyyy-MM-dd"; years before 1 or after 9999 (which no stored
/// day has) as ISO 8601 writes them, "-0001-12-28"; "" for an invalid day.
QString dayKey(QDate day);
/// The day of a "yyyy-MM-dd" key (exactly that: four, two and two digits); invalid for anything
/// else, or a date that does not exist.
QDate dayFromKey(QStringView key);
/// The words shown for a network type ("wifi" → "Wi‑Fi", "none" → "Offline", …).
QString networkLabel(const QString& type);
