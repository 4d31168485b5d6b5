#pragma once

#include "desktop/network_usage_store.h"
#include "desktop/usage_store.h"

#include <QByteArray>
#include <QList>
#include <QSet>

#include <optional>

/// One row of the usage by day and network: a network's bytes on a day on one side (a network
/// counted on both sides that day has a row for each); or the rest of a day's bytes that no known network holds (counted before networks were
/// told apart, or over a network since forgotten), with an empty network.
struct UsageExportRow {
    QString day; ///< "yyyy-MM-dd"
    KnownNetwork network = {}; ///< its id "" for the rest of a day
    /// Which side the bytes count on; none for a rest of a day that cannot be split (the
    /// networks hold more of a side than the day's totals).
    std::optional<bool> mobile;
    qint64 rx = 0;
    qint64 tx = 0;
    bool operator==(const UsageExportRow&) const = default;
};

/// The days from `from` to `to` by network, ascending, each day's networks as the store holds
/// them and then the day's rest. `dayTotals` are the usage file's days of the range. With `only`,
/// just those networks' rows (and no rest). Every day's rows add up to its totals, and to each
/// side's totals.
QList<UsageExportRow> usageByDayAndNetwork(const QList<DailyUsage>& dayTotals, const NetworkUsageStore& networks,
                                           const QString& from, const QString& to,
                                           const std::optional<QSet<QString>>& only);

/// The rows as CSV with a header:
///   date,network_id,network_name,network_type,counts_as,received_bytes,sent_bytes
/// where counts_as is "wifi_ethernet", "mobile" or empty.
QByteArray usageCsv(const QList<UsageExportRow>& rows);
