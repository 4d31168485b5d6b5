#include "app/app_services.h"

#include "app/desktop_notifier.h"
#include "app/qt_host.h"
#include "core/app_log.h"
#include "core/preferences_store.h"
#include "data/json_history_store.h"
#include "desktop/desktop_meter.h"
#include "features/budget/budget_watcher.h"
#include "features/history/history_controller.h"
#include "features/live/live_controller.h"
#include "features/metrics/metrics_server.h"
#include "features/settings/settings_controller.h"
#include "features/speedtest/speed_test_controller.h"
#include "features/usage/usage_controller.h"

#include <QCoreApplication>
#include <QDir>

AppServices::AppServices(QtHost& host, Options options) : m_host(host)
{
    AppLog& log = AppLog::instance();
    if (setAsideDamagedPreferences(options.dataDir))
        log.w(QStringLiteral("Settings file was damaged: kept aside, settings reset"));
    m_preferences = std::make_unique<PreferencesStore>(options.dataDir);
    QObject::connect(m_preferences.get(), &PreferencesStore::saveFailed,
                     [&log](const QString& error) { log.w(QStringLiteral("Saving settings failed: ") + error); });
    m_historyStore =
        JsonHistoryStore::open(QDir(options.dataDir).filePath(QString::fromLatin1(JsonHistoryStore::kFileName)));
    m_history = std::make_unique<HistoryController>(*m_historyStore);

    // The meter runs before any window content exists.
    if (options.meter) {
        m_meter = options.meter;
    } else {
        QCoro::waitFor(DesktopMeter::init(*m_preferences, host, &host.networkNames()));
        m_meter = DesktopMeter::instance();
    }
    DesktopMeter& meter = *m_meter;
    m_updates = std::make_unique<UpdateChecker>(*m_preferences, std::move(options.updates));

    m_settings = std::make_unique<SettingsController>(*m_preferences, meter);
    SettingsController* settings = m_settings.get();
    SpeedTestController::EngineFactory makeEngine;
    if (options.testServer) {
        makeEngine = [server = *options.testServer](std::chrono::seconds duration) {
            auto engine = std::make_unique<SpeedTestEngine>(duration, server.base);
            engine->setCaFile(server.caFile);
            return engine;
        };
    }
    m_speedTest = std::make_unique<SpeedTestController>(
        *m_history, [&meter]() -> QCoro::Task<QString> { co_return meter.networkType(); }, std::move(makeEngine));
    m_speedTest->setNetworkName([&meter] { return meter.networkName(); });
    m_speedTest->setLightOnMobile([settings] { return settings->lightTestOnMobile(); });
    m_live = std::make_unique<LiveController>(LiveController::sourcesOf(meter));
    m_live->setLifecycle(AppLifecycle::hidden); // nobody looks until a window shows it
    m_usage = std::make_unique<UsageController>(UsageController::Sources{
        [&meter](QDate from, QDate to) -> QCoro::Task<QList<DailyUsage>> { co_return meter.usage(from, to); },
        [&meter](QString network, QDate from, QDate to) -> QCoro::Task<QList<DailyUsage>> {
            co_return meter.networkUsage(network, from, to);
        },
        [&meter](QDate from, QDate to) -> QCoro::Task<QList<NetworkTotal>> { co_return meter.networkTotals(from, to); },
        [&meter]() -> QCoro::Task<bool> { co_return meter.hasMobileData(); },
        [settings] { return settings->dataBudget(); },
        systemClock(),
        [&meter](QString network, QDate from, QDate to) -> QCoro::Task<QList<UsageExportRow>> {
            co_return meter.usageByNetwork(from, to, network);
        }});
    QObject::connect(settings, &SettingsController::changed, m_usage.get(), &UsageController::budgetSettingsChanged);

    // The data budget is watched whether or not a window is ever opened.
    m_notifier = std::make_unique<DesktopNotifier>(
        [&host](const QString& title, const QString& body) { host.trayIcon().showMessage(title, body); });
    m_budget = std::make_unique<budget::BudgetWatcher>(budget::BudgetWatcher::Sources{
        [settings] { return settings->dataBudget(); },
        [&meter](QDate from, QDate to) { return meter.usage(from, to); },
        [&meter](const QString& network, QDate from, QDate to) { return meter.networkUsage(network, from, to); },
        m_preferences.get(), m_notifier.get(),
        [&meter](const std::optional<QString>& row) { meter.setBudgetRow(row); }});
    QObject::connect(settings, &SettingsController::changed, m_budget.get(), &budget::BudgetWatcher::check);

    // The metrics endpoint, when switched on, serves whether or not a window is ever opened.
    m_metrics = std::make_unique<MetricsServer>([this] { return metricsSnapshot(); });
    QObject::connect(settings, &SettingsController::changed, m_metrics.get(), [this] { applyMetricsSettings(); });
    applyMetricsSettings();
}

MetricsSnapshot AppServices::metricsSnapshot() const
{
    MetricsSnapshot snapshot;
    snapshot.counted = m_meter->usageTotal();
    snapshot.today = m_meter->today();
    snapshot.receiveRate = m_meter->rxRate();
    snapshot.sendRate = m_meter->txRate();
    snapshot.budget = m_budget->currentUse();
    if (!m_history->results().isEmpty())
        snapshot.lastTest = m_history->results().constFirst();
    return snapshot;
}

void AppServices::applyMetricsSettings()
{
    const MetricsSettings& wanted = m_settings->metrics();
    if (wanted == m_metricsServing && (m_metrics->isListening() || !wanted.enabled))
        return;
    m_metricsServing = wanted;
    AppLog& log = AppLog::instance();
    if (!wanted.enabled) {
        if (m_metrics->isListening())
            log.i(QStringLiteral("Metrics for Prometheus: stopped"));
        m_metrics->close();
        return;
    }
    if (const QString problem = wanted.problem(); !problem.isEmpty()) {
        m_metrics->close();
        log.w(QStringLiteral("Metrics for Prometheus not served: ") + problem);
        return;
    }
    if (!m_metrics->listen(wanted.hostAddress(), quint16(wanted.port))) {
        log.e(QStringLiteral("Metrics for Prometheus: couldn’t listen on ") + wanted.url(), m_metrics->error());
        return;
    }
    if (wanted.hostAddress().isLoopback())
        log.i(QStringLiteral("Metrics for Prometheus served at ") + wanted.url());
    else
        log.w(QStringLiteral("Metrics for Prometheus served at %1: other computers on the network can read them")
                  .arg(wanted.url()));
}

QString AppServices::metricsFailure() const
{
    const MetricsSettings& serving = m_metricsServing;
    if (!serving.enabled || m_metrics->isListening())
        return {};
    if (const QString problem = serving.problem(); !problem.isEmpty())
        return problem;
    //: Shown in the metrics settings: %1 is an address, %2 a port number, %3 the system's reason
    return QCoreApplication::translate("AppServices", "Couldn’t listen on %1, port %2: %3")
        .arg(serving.hostAddress().toString())
        .arg(serving.port)
        .arg(m_metrics->error());
}

AppServices::~AppServices() = default;

void AppServices::start()
{
    // The weekly update check runs whether or not the window is ever opened (the start-at-login
    // entry starts Korvane hidden); what it finds shows once the window opens.
    runDetached(m_updates->start());
    m_budget->check();
}
