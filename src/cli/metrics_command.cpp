/*
 * Prints one set of metrics in OpenMetrics text and answers the same request inside the running
 * application. run() tries to become the single instance for the data directory: if it succeeds,
 * nobody else holds the files and snapshotFromFiles() builds the figures from them; if not, it
 * sends a request to the holder, which serveMetricsRequests() answers. Both ways end in
 * openMetricsText(). Errors go to stderr, so stdout carries either metrics or help text.
 */
#include "cli/metrics_command.h"

#include "cli/console.h"
#include "core/app_dirs.h"
#include "core/format.h"
#include "core/preferences_store.h"
#include "core/single_instance.h"
#include "data/json_history_store.h"
#include "desktop/network_choices.h"
#include "desktop/network_usage_store.h"
#include "desktop/usage_store.h"
#include "features/budget/budget_cycle.h"
#include "features/budget/data_budget.h"
#include "features/metrics/metrics_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QTextStream>

#include <utility>

namespace {

// Sent by run() and registered by serveMetricsRequests(); both ends must use the same word.
const QString kMetricsRequest = QStringLiteral("metrics");

/// The snapshot from the stored files, or why it cannot be made (a damaged file).
std::optional<MetricsSnapshot> snapshotFromFiles(const QString& dataDir, QTextStream& err)
{
    const QDir dir(dataDir);
    // This command only reports, so the stores are opened in the mode that leaves a damaged file
    // alone. The load error has to be checked before the figures are used, or damage could pass
    // for an empty history.
    const DesktopUsageStore usage(dir.filePath(QString::fromLatin1(DesktopUsageStore::kFileName)),
                                  DesktopUsageStore::OnDamage::leaveAlone);
    if (!usage.loadError().isEmpty()) {
        //: %1: what is wrong with the file.
        err << "korvane metrics: "
            << QCoreApplication::translate("MetricsCommand", "the usage file is damaged (%1); it was left as it is.")
                   .arg(usage.loadError())
            << Qt::endl;
        return std::nullopt;
    }
    const auto history = JsonHistoryStore::open(dir.filePath(QString::fromLatin1(JsonHistoryStore::kFileName)),
                                                JsonHistoryStore::OnDamage::leaveAlone);
    if (!history->loadError().isEmpty()) {
        //: %1: what is wrong with the file.
        err << "korvane metrics: "
            << QCoreApplication::translate("MetricsCommand", "the history file is damaged (%1); it was left as it is.")
                   .arg(history->loadError())
            << Qt::endl;
        return std::nullopt;
    }
    MetricsSnapshot snapshot;
    const QDate today = QDate::currentDate();
    snapshot.counted = usage.sumOfAllDays();
    snapshot.today = usage.day(dayKey(today));
    // A file that loads can still hold a row that fails when read. The whole snapshot is then
    // given up rather than printed without its last test.
    try {
        const QList<SpeedTestResult> results = history->all();
        // Takes the front of the list, so this relies on all() giving the newest result first.
        // Without results the field keeps its default.
        if (!results.isEmpty())
            snapshot.lastTest = results.constFirst();
    } catch (const std::exception& error) {
        //: %1: what is wrong with the row.
        err << "korvane metrics: "
            << QCoreApplication::translate("MetricsCommand", "the history file holds a row it cannot read (%1)")
                   .arg(QString::fromUtf8(error.what()))
            << Qt::endl;
        return std::nullopt;
    }

    const PreferencesStore preferences(dataDir);
    // Without a budget the snapshot's budget field is left untouched, and the usage by network is
    // not opened at all.
    if (const std::optional<budget::DataBudget> plan = budget::readBudget(preferences).budget) {
        const budget::Cycle cycle = budget::cycleContaining(today, plan->reset);
        QList<DailyUsage> days;
        // A budget for one network needs the per-network file; the other kinds are worked out from
        // the daily totals already loaded.
        if (plan->counts == budget::Counts::network) {
            NetworkUsageStore networks(dir.filePath(QString::fromLatin1(NetworkUsageStore::kFileName)),
                                       NetworkUsageStore::OnDamage::leaveAlone);
            if (!networks.loadError().isEmpty()) {
                //: %1: what is wrong with the file.
                err << "korvane metrics: "
                    << QCoreApplication::translate("MetricsCommand",
                                                   "the file of usage by network is damaged (%1); it was left as it is.")
                           .arg(networks.loadError())
                    << Qt::endl;
                return std::nullopt;
            }
            // Has to run before days() below, so that the sum sees the sides it assigns. It gets
            // the daily totals through the callback and the user's choice of mobile networks from
            // the preferences.
            assignLegacySides(networks, [&usage](const QString& day) { return usage.day(day); },
                              readMobileChoices(preferences));
            days = networks.days({plan->network}, dayKey(cycle.first), dayKey(cycle.last));
        } else {
            days = usage.range(dayKey(cycle.first), dayKey(cycle.last));
        }
        // The kind of budget is applied here, to the days gathered by either branch, so both yield
        // a comparable used amount and allowance.
        snapshot.budget = budget::CycleUse{budget::countedBytes(days, plan->counts), plan->allowance};
    }
    return snapshot;
}

int run(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Compares the whole list, so help is shown for a lone flag; "--help x" goes on to the error
    // below with exit code 2.
    if (arguments == QStringList{QStringLiteral("--help")} || arguments == QStringList{QStringLiteral("-h")}) {
        out << QCoreApplication::translate("CommandLine", "Usage: %1").arg(QStringLiteral("korvane metrics")) << "\n\n"
            << QCoreApplication::translate("MetricsCommand",
                                           "Prints what the metrics endpoint for Prometheus serves, in the OpenMetrics\n"
                                           "text format: from the running Korvane (with the live rates), else from the "
                                           "stored files.")
            << '\n';
        return 0;
    }
    if (!arguments.isEmpty()) {
        //: %1: the argument given.
        err << "korvane metrics: "
            << QCoreApplication::translate("MetricsCommand", "unexpected argument %1").arg(arguments.constFirst()) << '\n'
            << cli::tryHelp(QStringLiteral("korvane metrics")) << Qt::endl;
        return 2;
    }
    const QString dataDir = desktopDataDir();
    {
        // The probe lives to the end of this block, so the instance is held while the files are
        // read and an application starting meanwhile cannot take it. When it is not acquired, the
        // probe is gone before the request is sent.
        SingleInstance probe(dataDir);
        if (probe.acquire()) {
            const std::optional<MetricsSnapshot> snapshot = snapshotFromFiles(dataDir, err);
            if (!snapshot)
                return 1;
            out << openMetricsText(*snapshot);
            return 0;
        }
    }
    // Addressed by data directory, the same key the probe used, so the request goes to the
    // instance that refused it.
    const auto answer = SingleInstance::send(dataDir, {{QStringLiteral("request"), kMetricsRequest}});
    // No reply, and a reply without a true "ok", are treated alike. There is no fallback to the
    // files, since another process holds them.
    if (!answer || !answer->value(QStringLiteral("ok")).toBool()) {
        err << "korvane metrics: " << QCoreApplication::translate("MetricsCommand", "the running Korvane did not answer")
            << Qt::endl;
        return 1;
    }
    // Written as received, with nothing added: OpenMetrics text ends at its "# EOF" line, and
    // nothing may follow it.
    out << answer->value(QStringLiteral("text")).toString();
    return 0;
}

} // namespace

CliCommand metricsCommand()
{
    return {QStringLiteral("metrics"),
            QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "Print the metrics for Prometheus once (OpenMetrics text).")),
            run};
}

void serveMetricsRequests(SingleInstance& instance, std::function<MetricsSnapshot()> snapshot)
{
    // The callback is moved into the handler and called per request, so the answer holds the
    // figures of that moment, not of registration. Whatever it refers to must live as long as the
    // handler can be called.
    instance.handle(kMetricsRequest, [snapshot = std::move(snapshot)](const QJsonObject&) {
        return QJsonObject{{QStringLiteral("ok"), true},
                           {QStringLiteral("text"), QString::fromUtf8(openMetricsText(snapshot()))}};
    });
}
