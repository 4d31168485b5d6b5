#pragma once

#include "features/speedtest/engine/latency_math.h"
#include "features/speedtest/engine/server_info.h"
#include "features/speedtest/engine/speed_test_error.h"

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class TransferThread;
class QNetworkReply;
class QNetworkRequest;

struct LatencyResult {
    double jitter = 0; ///< ms
    double ping = 0;   ///< ms
};

/// How long each step of the probe may take.
struct ProbeLimits {
    std::chrono::milliseconds warmUpStep{10'000};
    std::chrono::milliseconds resolve{10'000};
    std::chrono::milliseconds connect{3'000};
    std::chrono::milliseconds pause{40};
};

/// The network half of one speed test: latency, then download and upload throughput on a worker
/// thread. One engine per run, never reused; `cancel` may come at any point and makes every
/// later measurement answer 0.
class SpeedTestEngine : public QObject
{
    Q_OBJECT
public:
    /// "Korvane/1.0 (Qt)": the product and the toolkit the program is built with.
    static constexpr char kUserAgent[] = "Korvane/1.0 (Qt)";
    /// What each transfer phase of a light test may move: 25 MB.
    static constexpr qint64 kLightPhaseBytes = 25LL * 1024 * 1024;
    /// The speed-test service at the host of the build settings.
    static QUrl defaultBase();

    explicit SpeedTestEngine(std::chrono::seconds duration, QUrl base = defaultBase(), ProbeLimits limits = {},
                             QObject* parent = nullptr);
    ~SpeedTestEngine() override;

    /// A warm-up request, then 17 timed TCP connects (the first discarded); ping is the median and
    /// jitter the mean change between consecutive connect times, retransmission outliers removed.
    /// `onSample(progress, ms)` hears each sample. Throws SpeedTestError.
    virtual QCoro::Task<LatencyResult> measureLatency(std::function<void(double progress, double ms)> onSample);

    using ProgressHandler = std::function<void(double mbps, double progress)>;
    /// Six parallel transfers for `duration`; completes with megabits per second past the ramp-up.
    /// `onProgress` hears the live speed over about the last second and the phase's progress,
    /// every 150 ms. Throws SpeedTestError.
    /// After `measureLatency`, each phase also measures the latency under its load (LoadProbe).
    virtual QCoro::Task<double> measureDownload(ProgressHandler onProgress);
    virtual QCoro::Task<double> measureUpload(ProgressHandler onProgress);

    /// The median connect time in ms while the download (upload) phase ran, past its ramp-up;
    /// none before that phase, without a latency measurement, or when no connect succeeded.
    std::optional<double> loadedDownloadLatency() const { return m_loadedDownload; }
    std::optional<double> loadedUploadLatency() const { return m_loadedUpload; }

    /// Certificate authorities to trust besides the system's, for a private or test server.
    void setCaFile(const QString& path) { m_caFile = path; }
    /// A light test: each transfer phase ends once it has moved `bytes` (or when its time is up,
    /// whichever comes first); 0, the default, lets each phase run its whole time.
    void setPhaseByteLimit(qint64 bytes) { m_phaseByteLimit = bytes; }
    qint64 phaseByteLimit() const { return m_phaseByteLimit; }
    void cancel();

    bool cancelled() const { return m_cancelled; }
    qint64 dataUsed() const { return m_dataUsed; }
    const ServerFacts& server() const { return m_server; }

protected:
    // For engines that script their measurements (tests of what consumes them).
    void addDataUsed(qint64 bytes) { m_dataUsed += bytes; }
    void setLoadedLatency(bool upload, double ms) { (upload ? m_loadedUpload : m_loadedDownload) = ms; }
    void mergeServerInfo(const ServerInfo& info) { m_server.merge(info); }

public:
    std::chrono::seconds duration() const { return m_duration; }

    /// The server facts of one response's headers.
    static ServerInfo serverInfoOf(const QNetworkReply& reply);

private:
    QCoro::Task<void> warmUp();
    QCoro::Task<double> measure(ProgressHandler onProgress, bool upload);

    std::chrono::seconds m_duration;
    qint64 m_phaseByteLimit = 0;
    QUrl m_base;
    ProbeLimits m_limits;
    bool m_cancelled = false;
    qint64 m_dataUsed = 0;
    ServerFacts m_server;
    QList<QPointer<QNetworkReply>> m_inFlight;
    QString m_caFile;
    std::unique_ptr<TransferThread> m_transfers;

    struct ProbeTarget {
        QHostAddress address;
        quint16 port = 0;
    };
    std::optional<ProbeTarget> m_probeTarget; ///< learnt by the latency measurement
    std::optional<double> m_loadedDownload;
    std::optional<double> m_loadedUpload;
};
