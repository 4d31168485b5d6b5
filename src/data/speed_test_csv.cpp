#include "data/speed_test_csv.h"

#include "core/csv.h"

namespace {

QByteArray optionalNumber(const std::optional<double>& value)
{
    return value ? CsvWriter::number(*value) : QByteArray();
}

QByteArray optionalText(const std::optional<QString>& value)
{
    return value ? CsvWriter::text(*value) : QByteArray();
}

} // namespace

QByteArray speedTestCsv(const QList<SpeedTestResult>& results)
{
    CsvWriter csv;
    csv.row({"timestamp", "download_mbps", "upload_mbps", "ping_ms", "jitter_ms", "download_latency_ms",
             "upload_latency_ms", "connection", "network_name", "server", "public_ip", "data_used_bytes", "test"});
    for (const SpeedTestResult& r : results) {
        csv.row({CsvWriter::timestamp(r.timestamp), CsvWriter::number(r.download), CsvWriter::number(r.upload),
                 CsvWriter::number(r.ping), CsvWriter::number(r.jitter), optionalNumber(r.loadedPingDown),
                 optionalNumber(r.loadedPingUp), CsvWriter::text(r.net), optionalText(r.networkName),
                 optionalText(r.server), optionalText(r.ip), CsvWriter::number(r.dataUsed),
                 r.light ? QByteArray("light") : QByteArray("full")});
    }
    return csv.data();
}
