#pragma once

#include "data/speed_test_result.h"
#include "features/speedtest/engine/speed_test_engine.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class HistoryController;

/// Runs one speed test at a time — network check, latency, download, upload, saving — and holds
/// everything the speed-test screen shows about it. Each run has an engine of its own; a run
/// that was cancelled or superseded never changes what the controller shows.
class SpeedTestController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TestPhase phase READ phase NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool measuring READ measuring NOTIFY changed)
    Q_PROPERTY(double live READ live NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QVariant ping READ pingValue NOTIFY changed)
    Q_PROPERTY(QVariant jitter READ jitterValue NOTIFY changed)
    Q_PROPERTY(QVariant download READ downloadValue NOTIFY changed)
    Q_PROPERTY(QVariant upload READ uploadValue NOTIFY changed)
    Q_PROPERTY(QVariant loadedPingDown READ loadedPingDownValue NOTIFY changed)
    Q_PROPERTY(QVariant loadedPingUp READ loadedPingUpValue NOTIFY changed)
    Q_PROPERTY(QList<double> downSeries READ downSeries NOTIFY changed)
    Q_PROPERTY(QList<double> upSeries READ upSeries NOTIFY changed)
    Q_PROPERTY(QString networkType READ networkType NOTIFY changed)
    Q_PROPERTY(QVariant colo READ coloValue NOTIFY changed)
    Q_PROPERTY(QVariant error READ errorValue NOTIFY changed)

public:
    /// In this order; the screen compares phases.
    enum class TestPhase { idle, latency, download, upload, done, failed };
    Q_ENUM(TestPhase)

    /// The kind of network the machine is on, as the meter service names it.
    using NetworkKind = std::function<QCoro::Task<QString>()>;
    /// Stores a finished result and answers the stored copy (with its id).
    using ResultStore = std::function<QCoro::Task<SpeedTestResult>(SpeedTestResult)>;
    /// Makes the engine of one run.
    using EngineFactory = std::function<std::unique_ptr<SpeedTestEngine>(std::chrono::seconds duration)>;

    /// The failure messages the page shows, as they read in English: tests compare with them.
    /// What is shown goes through tr() (in the .cpp, with the same wording), so it may be a
    /// translation.
    static constexpr char16_t kOfflineMessage[] = u"You are offline. Connect to Wi\u2011Fi or Ethernet and try again.";
    static constexpr char16_t kUnreachableMessage[] =
        u"Couldn't reach the test server. Check your connection and try again.";
    static constexpr char16_t kGenericMessage[] = u"Something went wrong during the test. Please try again.";

    SpeedTestController(NetworkKind networkKind, ResultStore store, EngineFactory makeEngine = {},
                        QObject* parent = nullptr);
    /// Stores through the history controller.
    SpeedTestController(HistoryController& history, NetworkKind networkKind, EngineFactory makeEngine = {},
                        QObject* parent = nullptr);
    ~SpeedTestController() override;

    /// Who names the network a test runs on (its result keeps the name); none: results carry none.
    void setNetworkName(std::function<QString()> networkName) { m_networkNameOf = std::move(networkName); }
    /// Whether a test on mobile data is a light one (the setting "On mobile data"); none: full.
    void setLightOnMobile(std::function<bool()> lightOnMobile) { m_lightOnMobile = std::move(lightOnMobile); }
    /// Runs a whole test with `seconds` of transfer per direction; does nothing while busy. A
    /// light test (`light`, or on mobile data when so set) stops each transfer phase after
    /// SpeedTestEngine::kLightPhaseBytes. A failure to learn the network kind passes to the caller.
    QCoro::Task<void> start(int seconds, bool light = false);
    /// Abandons the run in progress and returns to idle.
    Q_INVOKABLE void cancel();
    /// Cancels a run in progress and lets go of every listener.
    void dispose();

    TestPhase phase() const { return m_phase; }
    bool busy() const;
    /// Ping, download or upload is under way (what the navigation badges).
    bool measuring() const;
    double live() const { return m_live; }
    double progress() const { return m_progress; }
    std::optional<double> ping() const { return m_ping; }
    std::optional<double> jitter() const { return m_jitter; }
    std::optional<double> download() const { return m_download; }
    std::optional<double> upload() const { return m_upload; }
    /// The median latency (ms) while the download (upload) ran, once that phase is over.
    std::optional<double> loadedPingDown() const { return m_loadedPingDown; }
    std::optional<double> loadedPingUp() const { return m_loadedPingUp; }
    const QList<double>& downSeries() const { return m_downSeries; }
    const QList<double>& upSeries() const { return m_upSeries; }
    QString networkType() const { return m_networkType; }
    std::optional<QString> colo() const { return m_colo; }
    std::optional<QString> error() const { return m_error; }
    /// What exactly failed, for the log and the command line ("" unless failed).
    QString errorDetail() const { return m_errorDetail; }
    const std::optional<SpeedTestResult>& lastResult() const { return m_lastResult; }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> measure(std::shared_ptr<SpeedTestEngine> engine);
    bool stale(const std::shared_ptr<SpeedTestEngine>& engine) const;
    void reset();
    double smooth(double x);
    void fail(const std::exception_ptr& failure);

    static QVariant optional(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }
    static QVariant optional(const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); }
    QVariant pingValue() const { return optional(m_ping); }
    QVariant jitterValue() const { return optional(m_jitter); }
    QVariant downloadValue() const { return optional(m_download); }
    QVariant uploadValue() const { return optional(m_upload); }
    QVariant loadedPingDownValue() const { return optional(m_loadedPingDown); }
    QVariant loadedPingUpValue() const { return optional(m_loadedPingUp); }
    QVariant coloValue() const { return optional(m_colo); }
    QVariant errorValue() const { return optional(m_error); }

    NetworkKind m_networkKind;
    std::function<QString()> m_networkNameOf;
    std::function<bool()> m_lightOnMobile;
    bool m_light = false; ///< the current test is a light one
    QString m_networkName; ///< of the network the current test runs on
    ResultStore m_store;
    EngineFactory m_makeEngine;

    std::shared_ptr<SpeedTestEngine> m_engine;
    TestPhase m_phase = TestPhase::idle;
    double m_live = 0;
    double m_progress = 0;
    std::optional<double> m_ping;
    std::optional<double> m_jitter;
    std::optional<double> m_download;
    std::optional<double> m_upload;
    std::optional<double> m_loadedPingDown;
    std::optional<double> m_loadedPingUp;
    QList<double> m_downSeries;
    QList<double> m_upSeries;
    QString m_networkType = QStringLiteral("other");
    std::optional<QString> m_colo;
    std::optional<QString> m_error;
    QString m_errorDetail;
    std::optional<SpeedTestResult> m_lastResult;
    std::optional<double> m_ema;
    bool m_checking = false;
    bool m_cancelRequested = false;
};
