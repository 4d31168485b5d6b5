#include "features/metrics/metrics_text.h"

#include "core/plain_number.h"

#include <utility>
#include <vector>

namespace {

/// Writes metric families: each its TYPE, UNIT and HELP lines, then its samples.
class Exposition
{
public:
    using Sample = std::pair<QByteArray, QByteArray>; ///< labels ("" or {…}), value

    void family(const char* name, const char* type, const char* unit, const char* help,
                const std::vector<Sample>& samples)
    {
        m_text += QByteArray("# TYPE ") + name + ' ' + type + '\n';
        if (*unit)
            m_text += QByteArray("# UNIT ") + name + ' ' + unit + '\n';
        m_text += QByteArray("# HELP ") + name + ' ' + help + '\n';
        const QByteArray sampleName = QByteArray(name) + (QByteArray(type) == "counter" ? "_total" : "");
        for (const auto& [labels, value] : samples)
            m_text += sampleName + labels + ' ' + value + '\n';
    }

    QByteArray finish() { return m_text + "# EOF\n"; }

private:
    QByteArray m_text;
};

std::vector<Exposition::Sample> byKind(qint64 mobile, qint64 wifi)
{
    return {{"{kind=\"mobile\"}", plainNumber(mobile)}, {"{kind=\"wifi_ethernet\"}", plainNumber(wifi)}};
}

} // namespace

QByteArray openMetricsText(const MetricsSnapshot& s)
{
    Exposition out;
    out.family("korvane_received_bytes", "counter", "bytes", "Bytes received, over every stored day.",
               byKind(s.counted.mobileRx, s.counted.wifiRx));
    out.family("korvane_sent_bytes", "counter", "bytes", "Bytes sent, over every stored day.",
               byKind(s.counted.mobileTx, s.counted.wifiTx));
    if (s.receiveRate && s.sendRate) {
        out.family("korvane_receive_rate_bytes_per_second", "gauge", "bytes_per_second",
                   "Download speed over the last second.", {{{}, plainNumber(*s.receiveRate)}});
        out.family("korvane_send_rate_bytes_per_second", "gauge", "bytes_per_second",
                   "Upload speed over the last second.", {{{}, plainNumber(*s.sendRate)}});
    }
    out.family("korvane_today_received_bytes", "gauge", "bytes", "Bytes received today.",
               byKind(s.today.mobileRx, s.today.wifiRx));
    out.family("korvane_today_sent_bytes", "gauge", "bytes", "Bytes sent today.",
               byKind(s.today.mobileTx, s.today.wifiTx));
    if (s.budget) {
        out.family("korvane_budget_used_bytes", "gauge", "bytes", "Data used of the budget this cycle.",
                   {{{}, plainNumber(s.budget->used)}});
        out.family("korvane_budget_allowance_bytes", "gauge", "bytes", "The data budget's allowance for a cycle.",
                   {{{}, plainNumber(s.budget->allowance)}});
    }
    if (const std::optional<SpeedTestResult>& t = s.lastTest) {
        out.family("korvane_speedtest_download_bits_per_second", "gauge", "bits_per_second",
                   "The last speed test's download.", {{{}, plainNumber(t->download * 1e6)}});
        out.family("korvane_speedtest_upload_bits_per_second", "gauge", "bits_per_second",
                   "The last speed test's upload.", {{{}, plainNumber(t->upload * 1e6)}});
        out.family("korvane_speedtest_ping_seconds", "gauge", "seconds", "The last speed test's idle latency.",
                   {{{}, plainNumber(t->ping / 1000)}});
        out.family("korvane_speedtest_jitter_seconds", "gauge", "seconds", "The last speed test's jitter.",
                   {{{}, plainNumber(t->jitter / 1000)}});
        std::vector<Exposition::Sample> loaded;
        if (t->loadedPingDown)
            loaded.push_back({"{direction=\"download\"}", plainNumber(*t->loadedPingDown / 1000)});
        if (t->loadedPingUp)
            loaded.push_back({"{direction=\"upload\"}", plainNumber(*t->loadedPingUp / 1000)});
        if (!loaded.empty())
            out.family("korvane_speedtest_loaded_latency_seconds", "gauge", "seconds",
                       "The last speed test's latency while downloading and uploading.", loaded);
        out.family("korvane_speedtest_timestamp_seconds", "gauge", "seconds",
                   "When the last speed test finished, in seconds since 1970.",
                   {{{}, plainNumber(double(t->timestamp.toMSecsSinceEpoch()) / 1000)}});
    }
    return out.finish();
}
