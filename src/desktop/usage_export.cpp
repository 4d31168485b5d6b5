#include "desktop/usage_export.h"

#include "core/csv.h"
#include "core/saturating.h"

#include <QHash>

namespace {

/// A day's bytes on each side, for what the networks' rows leave of it.
struct Sides {
    qint64 wifiRx = 0;
    qint64 wifiTx = 0;
    qint64 mobileRx = 0;
    qint64 mobileTx = 0;
};

void appendRest(QList<UsageExportRow>& rows, const DailyUsage& total, const Sides& counted)
{
    const Sides rest{total.wifiRx - counted.wifiRx, total.wifiTx - counted.wifiTx, total.mobileRx - counted.mobileRx,
                     total.mobileTx - counted.mobileTx};
    if (rest.wifiRx >= 0 && rest.wifiTx >= 0 && rest.mobileRx >= 0 && rest.mobileTx >= 0) {
        if (rest.wifiRx > 0 || rest.wifiTx > 0)
            rows.append({total.day, {}, false, rest.wifiRx, rest.wifiTx});
        if (rest.mobileRx > 0 || rest.mobileTx > 0)
            rows.append({total.day, {}, true, rest.mobileRx, rest.mobileTx});
        return;
    }
    // The networks hold more of one side than the day had (a usage file mended by hand, or a
    // file by network from before sides were kept, told on a guess): the rest is told only as a
    // whole.
    const qint64 rx = std::max<qint64>(0, saturatingAdd(rest.wifiRx, rest.mobileRx));
    const qint64 tx = std::max<qint64>(0, saturatingAdd(rest.wifiTx, rest.mobileTx));
    if (rx > 0 || tx > 0)
        rows.append({total.day, {}, std::nullopt, rx, tx});
}

} // namespace

QList<UsageExportRow> usageByDayAndNetwork(const QList<DailyUsage>& dayTotals, const NetworkUsageStore& networks,
                                           const QString& from, const QString& to,
                                           const std::optional<QSet<QString>>& only)
{
    QHash<QString, KnownNetwork> known;
    for (const KnownNetwork& network : networks.networks())
        known.insert(network.id, network);

    QList<UsageExportRow> rows;
    const QList<NetworkDayUsage> counts = networks.range(from, to);
    auto count = counts.cbegin();
    auto total = dayTotals.cbegin();
    // Both lists run by day ascending: walk them side by side.
    while (count != counts.cend() || total != dayTotals.cend()) {
        const QString day = count == counts.cend()       ? total->day
                            : total == dayTotals.cend() ? count->day
                                                        : std::min(count->day, total->day);
        Sides counted;
        for (; count != counts.cend() && count->day == day; ++count) {
            const KnownNetwork network = known.value(count->network);
            // Each side a network's day was counted on is a row of its own.
            const qint64 mobileRx = std::min(count->mobileRx, count->rx);
            const qint64 mobileTx = std::min(count->mobileTx, count->tx);
            const qint64 wifiRx = count->rx - mobileRx;
            const qint64 wifiTx = count->tx - mobileTx;
            counted.wifiRx = saturatingAdd(counted.wifiRx, wifiRx);
            counted.wifiTx = saturatingAdd(counted.wifiTx, wifiTx);
            counted.mobileRx = saturatingAdd(counted.mobileRx, mobileRx);
            counted.mobileTx = saturatingAdd(counted.mobileTx, mobileTx);
            if (only && !only->contains(network.id))
                continue;
            if (wifiRx > 0 || wifiTx > 0)
                rows.append({day, network, false, wifiRx, wifiTx});
            if (mobileRx > 0 || mobileTx > 0)
                rows.append({day, network, true, mobileRx, mobileTx});
        }
        if (total != dayTotals.cend() && total->day == day) {
            if (!only)
                appendRest(rows, *total, counted);
            ++total;
        }
    }
    return rows;
}

QByteArray usageCsv(const QList<UsageExportRow>& rows)
{
    CsvWriter csv;
    csv.row({"date", "network_id", "network_name", "network_type", "counts_as", "received_bytes", "sent_bytes"});
    for (const UsageExportRow& row : rows) {
        const QByteArray countsAs = !row.mobile ? QByteArray() : QByteArray(*row.mobile ? "mobile" : "wifi_ethernet");
        csv.row({CsvWriter::text(row.day), CsvWriter::text(row.network.id), CsvWriter::text(row.network.name),
                 CsvWriter::text(row.network.type), countsAs, CsvWriter::number(row.rx), CsvWriter::number(row.tx)});
    }
    return csv.data();
}
