#include "cli/history_command.h"

#include "core/app_dirs.h"
#include "core/format.h"
#include "data/json_history_store.h"
#include "data/speed_test_csv.h"
#include "features/speedtest/engine/responsiveness.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <algorithm>

namespace {

/// "52/61 ms": the latency while downloading and while uploading ("--" for one not measured).
QString loadedLatencies(const Responsiveness& figures)
{
    const auto latency = [](const std::optional<Responsiveness::UnderLoad>& load) {
        return load ? formatMs(load->latency) : QStringLiteral("--");
    };
    return QStringLiteral("%1/%2 ms").arg(latency(figures.download), latency(figures.upload));
}

int run(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Print the stored rows as JSON."));
    const QCommandLineOption csvOption(QStringLiteral("csv"),
                                       QStringLiteral("Print CSV: a row per test, figures as plain numbers."));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help."));
    parser.addOptions({jsonOption, csvOption, helpOption});
    if (!parser.parse(QStringList{QStringLiteral("korvane history")} + arguments) ||
        !parser.positionalArguments().isEmpty()) {
        err << "korvane history: "
            << (parser.errorText().isEmpty() ? QStringLiteral("unexpected argument") : parser.errorText())
            << "\nTry 'korvane history --help'." << Qt::endl;
        return 2;
    }
    if (parser.isSet(helpOption)) {
        out << "Usage: korvane history [--json|--csv]\n\nThe stored speed-test results, newest first.\n\n"
            << "  --json   " << jsonOption.description() << "\n"
            << "  --csv    " << csvOption.description() << "\n";
        return 0;
    }
    if (parser.isSet(jsonOption) && parser.isSet(csvOption)) {
        err << "korvane history: choose --json or --csv, not both" << Qt::endl;
        return 2;
    }

    const QString path = QDir(desktopDataDir()).filePath(QString::fromLatin1(JsonHistoryStore::kFileName));
    const auto store = JsonHistoryStore::open(path, JsonHistoryStore::OnDamage::leaveAlone);
    if (!store->loadError().isEmpty()) {
        err << "korvane history: the history file " << path << " is damaged (" << store->loadError()
            << "); it was left as it is." << Qt::endl;
        return 1;
    }

    if (parser.isSet(jsonOption)) {
        // The rows as stored, newest first (by their "ts"; rows without one last).
        std::vector<nlohmann::ordered_json> rows = store->rows();
        const auto ts = [](const nlohmann::ordered_json& row) {
            const auto found = row.find("ts");
            return found != row.end() && found->is_number() ? found->get<double>() : -1e300;
        };
        std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return ts(a) > ts(b); });
        // With the figures that follow from a row's latency under load, as `korvane speedtest`
        // prints them; a row that does not read as a result is printed as it is stored.
        for (nlohmann::ordered_json& row : rows) {
            try {
                if (const std::optional<Responsiveness> figures = responsivenessOf(SpeedTestResult::fromRow(row)))
                    row["responsiveness"] = responsivenessJson(*figures);
            } catch (const std::exception&) {
            }
        }
        out << QString::fromStdString(nlohmann::ordered_json(rows).dump(2)) << Qt::endl;
        return 0;
    }

    QList<SpeedTestResult> results;
    try {
        results = store->all();
    } catch (const std::exception& error) {
        err << "korvane history: " << error.what() << Qt::endl;
        return 1;
    }
    if (parser.isSet(csvOption)) {
        out << speedTestCsv(results);
        out.flush();
        return 0;
    }
    if (results.isEmpty()) {
        out << "No speed tests yet." << Qt::endl;
        return 0;
    }
    out << QStringLiteral("%1%2%3%4%5%6%7%8%9\n")
               .arg(QStringLiteral("When"), -20)
               .arg(QStringLiteral("Download"), -14)
               .arg(QStringLiteral("Upload"), -14)
               .arg(QStringLiteral("Ping"), -9)
               .arg(QStringLiteral("Jitter"), -9)
               .arg(QStringLiteral("Loaded ↓/↑"), -14)
               .arg(QStringLiteral("Grade"), -7)
               .arg(QStringLiteral("Network"), -12)
               .arg(QStringLiteral("Server"));
    for (const SpeedTestResult& r : results) {
        const std::optional<Responsiveness> figures = responsivenessOf(r);
        out << QStringLiteral("%1%2%3%4%5%6%7%8%9")
                   .arg(formatWhen(r.timestamp, true, true), -20)
                   .arg(formatTestSpeed(TestUnit::mbps, r.download).text(), -14)
                   .arg(formatTestSpeed(TestUnit::mbps, r.upload).text(), -14)
                   .arg(formatMs(r.ping) + QStringLiteral(" ms"), -9)
                   .arg(formatMs(r.jitter) + QStringLiteral(" ms"), -9)
                   .arg(figures ? loadedLatencies(*figures) : QStringLiteral("--"), -14)
                   .arg(figures ? figures->grade : QStringLiteral("--"), -7)
                   .arg(networkLabel(r.net), -12)
                   .arg(r.server.value_or(QStringLiteral("--")))
                   .trimmed()
            << '\n';
    }
    out.flush();
    return 0;
}

} // namespace

CliCommand historyCommand()
{
    return {QStringLiteral("history"), QStringLiteral("List the stored speed-test results (--json, --csv)."), run};
}
