#pragma once

// The usage file the usage benchmarks read: 20 years of days (7,305), every third one with
// mobile traffic.

#include "desktop/usage_store.h"

#include <QDate>
#include <QFile>

#include <array>
#include <cstdlib>
#include <map>

namespace bench {

inline std::map<QString, std::array<qint64, 4>> twentyYearsOfDays(QDate first = QDate(2006, 1, 1))
{
    std::map<QString, std::array<qint64, 4>> days;
    for (QDate day = first; day < first.addYears(20); day = day.addDays(1)) {
        const qint64 n = first.daysTo(day);
        days[day.toString(QStringLiteral("yyyy-MM-dd"))] = {3'000'000'000 + n * 7919, 250'000'000 + n * 31,
                                                            n % 3 ? 0 : 80'000'000 + n, n % 3 ? 0 : 9'000'000 + n};
    }
    return days;
}

/// Writes the days as a usage file and answers its text.
inline QByteArray writeUsageFile(const QString& path, const std::map<QString, std::array<qint64, 4>>& days)
{
    const QByteArray text = DesktopUsageStore::encode(days);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::abort();
    return text;
}

} // namespace bench
