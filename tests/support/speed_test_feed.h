#pragma once

#include "data/json_history_store.h"
#include "features/history/history_controller.h"
#include "features/history/history_page.h"
#include "features/settings/settings_controller.h"
#include "features/speedtest/speed_test_controller.h"
#include "features/speedtest/speed_test_page.h"
#include "support/fake_meter_service.h"
#include "support/temp_data_home.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QObject>

#include <memory>

/// An engine whose latency phase lasts until it is cancelled: a test that stays running.
class HeldEngine : public SpeedTestEngine
{
public:
    explicit HeldEngine(std::chrono::seconds duration) : SpeedTestEngine(duration, QUrl()) {}
    QCoro::Task<LatencyResult> measureLatency(std::function<void(double, double)> onSample) override
    {
        onSample(0.5, 12.0);
        while (!cancelled())
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return LatencyResult{};
    }
};

/// The Speed Test and History pages over a history in a temporary folder, the settings, and a
/// speed-test controller whose engines hold (counted as they are made). For Qt Quick tests.
class SpeedTestFeed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SpeedTestPage* speedTest READ speedTest CONSTANT)
    Q_PROPERTY(HistoryPage* history READ history CONSTANT)
    Q_PROPERTY(int enginesMade READ enginesMade)
    Q_PROPERTY(bool busy READ busy)
    Q_PROPERTY(QString network READ network WRITE setNetwork)
    Q_PROPERTY(QList<qint64> ids READ ids)

public:
    explicit SpeedTestFeed(QObject* parent = nullptr) : QObject(parent) {}
    ~SpeedTestFeed() override { m_controller.cancel(); }

    SpeedTestPage* speedTest() { return &m_speedTestPage; }
    HistoryPage* history() { return &m_historyPage; }
    int enginesMade() const { return m_enginesMade; }
    QString network() const { return m_network; }
    void setNetwork(const QString& network) { m_network = network; }
    /// The network of the live figures, which the Speed Test page's header shows while idle.
    void setLiveNetwork(const QString& network) { m_liveNetwork = network; }
    bool busy() const { return m_controller.busy(); }
    /// The stored results' ids, newest first.
    QList<qint64> ids() const
    {
        QList<qint64> ids;
        for (const SpeedTestResult& result : m_history.results())
            ids << result.id.value_or(-1);
        return ids;
    }

    /// Stores a result finished `minutesAgo` minutes ago.
    Q_INVOKABLE void addResult(double download, int minutesAgo)
    {
        SpeedTestResult result;
        result.timestamp = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
        result.download = download;
        result.upload = download / 4;
        result.ping = 14.2;
        result.jitter = 1.3;
        result.net = QStringLiteral("wifi");
        result.server = QStringLiteral("FRA");
        result.dataUsed = 123'456'789;
        runDetached([](HistoryController& history, SpeedTestResult r) -> QCoro::Task<void> {
            co_await history.add(std::move(r));
        }(m_history, result));
    }
    Q_INVOKABLE void cancel() { m_controller.cancel(); }

private:
    TempDataHome m_home;
    PreferencesStore m_preferences{m_home.dataDir()};
    FakeMeterService m_meter;
    SettingsController m_settings{m_preferences, m_meter};
    std::unique_ptr<JsonHistoryStore> m_store =
        JsonHistoryStore::open(QDir(m_home.dataDir()).filePath(QStringLiteral("speed_tests.json")));
    HistoryController m_history{*m_store};
    QString m_network = QStringLiteral("wifi");
    QString m_liveNetwork = QStringLiteral("wifi");
    int m_enginesMade = 0;
    SpeedTestController m_controller{
        // A copy: QCoro 0.8's return_value moves from an lvalue it is given.
        m_history, [this]() -> QCoro::Task<QString> { co_return QString(m_network); },
        [this](std::chrono::seconds duration) {
            ++m_enginesMade;
            return std::make_unique<HeldEngine>(duration);
        }};
    SpeedTestPage m_speedTestPage{SpeedTestPage::Sources{
        m_controller, m_history, m_settings, [this] { return m_liveNetwork; },
        [this]() -> QCoro::Task<QString> { co_return QString(m_network); }, [] { return true; }}};
    HistoryPage m_historyPage{HistoryPage::Sources{m_history, m_settings, [] { return true; }}};
};
