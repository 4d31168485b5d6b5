#pragma once

#include "desktop/usage_store.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

/// The daily traffic of the JSON `vnstat --json d` prints, in both of its JSON versions: 1
/// (vnStat 1.x: interfaces named by "id", days under "days", counts in KiB) and 2 (vnStat 2.x:
/// "name", "day", counts in bytes).
struct VnstatDays {
    struct Day {
        QString interface;
        QString day; ///< "yyyy-MM-dd"
        qint64 rx = 0; ///< bytes
        qint64 tx = 0;
    };
    int jsonVersion = 0;
    QStringList interfaces;
    QList<Day> days;

    /// Reads the JSON; throws std::runtime_error saying what is wrong with it (not JSON, a JSON
    /// version it does not know, a member missing or of the wrong kind, a date that does not
    /// exist, a count out of range).
    static VnstatDays parse(const QByteArray& json);
};

/// What an import adds: each day's bytes of the chosen interfaces, on the mobile side for a
/// mobile-broadband interface, only for days before `firstOwnDay` (Korvane's own first day, ""
/// when it has none), oldest first.
struct VnstatImport {
    QList<DailyUsage> days;
    int skippedDays = 0; ///< days Korvane counted itself

    /// `interfaces` empty: every one.
    static VnstatImport plan(const VnstatDays& vnstat, const QSet<QString>& interfaces,
                             const std::function<bool(const QString& interface)>& isMobile,
                             const QString& firstOwnDay);
};

/// Whether an interface is a mobile-broadband one: named as modems are ("wwan0", "ww…"), or
/// one the kernel reports as a WWAN device now.
bool isMobileBroadbandInterface(const QString& name, const QString& sysfsDir = QStringLiteral("/sys/class/net"));
