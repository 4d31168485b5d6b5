#pragma once

#include "features/speedtest/latency_math.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <stdexcept>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

/// A speed-test failure of one of the kinds the controller tells apart.
class SpeedTestError : public std::runtime_error
{
public:
    enum class Kind { network, tls, http, timeout, other };
    SpeedTestError(Kind kind, const QString& message, QUrl url = {})
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_url(std::move(url))
    {
    }
    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    QUrl url() const { return m_url; }

private:
    Kind m_kind;
    QString m_message;
    QUrl m_url;
};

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

/// The network half of one speed test: latency now; throughput joins it. One engine per run,
/// never reused; `cancel` may come at any point and makes every later measurement answer 0.
class SpeedTestEngine : public QObject
{
    Q_OBJECT
public:
    /// "Korvane/1.0 (Qt)": the product and the toolkit the program is built with.
    static constexpr char kUserAgent[] = "Korvane/1.0 (Qt)";
    /// The speed-test service at the host of the build settings.
    static QUrl defaultBase();

    explicit SpeedTestEngine(std::chrono::seconds duration, QUrl base = defaultBase(), ProbeLimits limits = {},
                             QObject* parent = nullptr);
    ~SpeedTestEngine() override;

    /// A warm-up request, then 17 timed TCP connects (the first discarded); ping is the median and
    /// jitter the mean change between consecutive connect times, retransmission outliers removed.
    /// `onSample(progress, ms)` hears each sample. Throws SpeedTestError.
    QCoro::Task<LatencyResult> measureLatency(std::function<void(double progress, double ms)> onSample);
    void cancel();

    bool cancelled() const { return m_cancelled; }
    qint64 dataUsed() const { return m_dataUsed; }
    const ServerFacts& server() const { return m_server; }
    std::chrono::seconds duration() const { return m_duration; }

    /// The request settings every speed-test request uses (HTTP/1.1, no compression, User-Agent).
    static void prepare(QNetworkRequest& request);
    /// The server facts of one response's headers.
    static ServerInfo serverInfoOf(const QNetworkReply& reply);

private:
    QCoro::Task<void> warmUp();

    std::chrono::seconds m_duration;
    QUrl m_base;
    ProbeLimits m_limits;
    bool m_cancelled = false;
    qint64 m_dataUsed = 0;
    ServerFacts m_server;
    QList<QPointer<QNetworkReply>> m_inFlight;
};
