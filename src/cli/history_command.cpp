/*
 * Prints the stored speed tests as JSON, CSV or an aligned table. One run goes from the arguments
 * to the history file in the data directory and then to a single output format. The JSON branch
 * works on the raw stored rows, so a row that cannot be read as a result still appears; CSV and
 * the table share a list of typed results and stop if that list cannot be made. Results go to
 * standard output and complaints to standard error, with exit code 2 for wrong arguments and 1 for
 * a history that cannot be read.
 */
#include "cli/history_command.h"

#include "cli/console.h"
#include "core/app_dirs.h"
#include "core/format.h"
#include "data/json_history_store.h"
#include "data/speed_test_csv.h"
#include "features/speedtest/engine/responsiveness.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <algorithm>

namespace {

/// "52/61 ms": the latency while downloading and while uploading ("--" for one not measured).
QString loadedLatencies(const Responsiveness& figures)
{
    // Either direction can be missing on its own: with 52 ms while downloading and no upload
    // figure the text is "52/-- ms".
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
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QCoreApplication::translate("HistoryCommand", "Print the stored rows as JSON."));
    const QCommandLineOption csvOption(
        QStringLiteral("csv"),
        QCoreApplication::translate("HistoryCommand", "Print CSV: a row per test, figures as plain numbers."));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QCoreApplication::translate("CommandLine", "Show this help."));
    parser.addOptions({jsonOption, csvOption, helpOption});
    // The parser takes the first entry for the program's name and skips it, so one is put in front
    // of the arguments. parse() only reports a mistake, where process() would end the program
    // itself, and so the exit code stays in this function's hands.
    if (!parser.parse(QStringList{QStringLiteral("korvane history")} + arguments) ||
        !parser.positionalArguments().isEmpty()) {
        // A stray positional argument is no error to the parser and leaves its error text empty;
        // that case gets a text of its own.
        err << "korvane history: "
            << (parser.errorText().isEmpty() ? QCoreApplication::translate("CommandLine", "unexpected argument")
                                             : parser.errorText())
            << '\n' << cli::tryHelp(QStringLiteral("korvane history")) << Qt::endl;
        return 2;
    }
    // Checked after the parse but before the clash of formats: "--json --csv --help" prints the
    // help, while "--help extra" is an error.
    if (parser.isSet(helpOption)) {
        out << QCoreApplication::translate("CommandLine", "Usage: %1").arg(QStringLiteral("korvane history [--json|--csv]"))
            << "\n\n"
            << QCoreApplication::translate("HistoryCommand", "The stored speed-test results, newest first.") << "\n\n"
            << "  --json   " << jsonOption.description() << "\n"
            << "  --csv    " << csvOption.description() << "\n";
        return 0;
    }
    if (parser.isSet(jsonOption) && parser.isSet(csvOption)) {
        err << "korvane history: " << QCoreApplication::translate("CommandLine", "choose --json or --csv, not both")
            << Qt::endl;
        return 2;
    }

    const QString path = QDir(desktopDataDir()).filePath(QString::fromLatin1(JsonHistoryStore::kFileName));
    // This command takes no single-instance lock, so a running Korvane may be using the same file.
    // Hence leaveAlone: damage is reported below and the file stays where it is.
    const auto store = JsonHistoryStore::open(path, JsonHistoryStore::OnDamage::leaveAlone);
    if (!store->loadError().isEmpty()) {
        //: %1: the file's path; %2: what is wrong with it.
        err << "korvane history: "
            << QCoreApplication::translate("HistoryCommand", "the history file %1 is damaged (%2); it was left as it is.")
                   .arg(path, store->loadError())
            << Qt::endl;
        return 1;
    }

    if (parser.isSet(jsonOption)) {
        // The rows as stored, newest first (by their "ts"; rows without one last).
        std::vector<nlohmann::ordered_json> rows = store->rows();
        // A "ts" that is missing or not a number becomes -1e300, far below a real timestamp, and
        // so sorts last in the descending order. Rows with ts 5, none and 9 come out as 9, 5,
        // none.
        const auto ts = [](const nlohmann::ordered_json& row) {
            const auto found = row.find("ts");
            return found != row.end() && found->is_number() ? found->get<double>() : -1e300;
        };
        // Stable, so rows with the same time, and those without one, keep their stored order among
        // themselves.
        std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return ts(a) > ts(b); });
        // With the figures that follow from a row's latency under load, as `korvane speedtest`
        // prints them; a row that does not read as a result is printed as it is stored.
        for (nlohmann::ordered_json& row : rows) {
            // The try is inside the loop so that a row that throws loses only its added figures
            // and the rows after it are still handled. A result without figures under load gets no
            // "responsiveness" key at all.
            try {
                if (const std::optional<Responsiveness> figures = responsivenessOf(SpeedTestResult::fromRow(row)))
                    row["responsiveness"] = responsivenessJson(*figures);
            } catch (const std::exception&) {
            }
        }
        // The list is wrapped into one JSON array, so an empty history prints [] and still ends
        // with 0.
        out << QString::fromStdString(nlohmann::ordered_json(rows).dump(2)) << Qt::endl;
        return 0;
    }

    QList<SpeedTestResult> results;
    try {
        // Unlike the JSON branch, one exception here ends the command with 1 before anything is
        // printed. The results are used in the order the store gives them; no sort follows.
        results = store->all();
    } catch (const std::exception& error) {
        err << "korvane history: " << error.what() << Qt::endl;
        return 1;
    }
    // Comes before the test for an empty history, so a program that reads CSV never gets the "No
    // speed tests yet." sentence.
    if (parser.isSet(csvOption)) {
        out << speedTestCsv(results);
        out.flush();
        return 0;
    }
    // An empty history is not a failure: the sentence goes to standard output and the exit code is
    // 0.
    if (results.isEmpty()) {
        out << QCoreApplication::translate("HistoryCommand", "No speed tests yet.") << Qt::endl;
        return 0;
    }
    //: Column headings of "korvane history"; "Loaded ↓/↑" is the latency while downloading and
    //: while uploading, "Grade" the letter given to the latency under load. Short: the columns
    //: are narrow.
    out << QStringLiteral("%1%2%3%4%5%6%7%8%9\n")
               .arg(QCoreApplication::translate("HistoryCommand", "When"), -20)
               .arg(QCoreApplication::translate("HistoryCommand", "Download"), -14)
               .arg(QCoreApplication::translate("HistoryCommand", "Upload"), -14)
               .arg(QCoreApplication::translate("HistoryCommand", "Ping"), -9)
               .arg(QCoreApplication::translate("HistoryCommand", "Jitter"), -9)
               .arg(QCoreApplication::translate("HistoryCommand", "Loaded ↓/↑"), -14)
               .arg(QCoreApplication::translate("HistoryCommand", "Grade"), -7)
               .arg(QCoreApplication::translate("HistoryCommand", "Network"), -12)
               .arg(QCoreApplication::translate("HistoryCommand", "Server"));
    for (const SpeedTestResult& r : results) {
        // None when the result has no latency under load to judge; the "Loaded" and "Grade"
        // columns then both show "--".
        const std::optional<Responsiveness> figures = responsivenessOf(r);
        // The widths must match those of the headings above. A negative width pads on the right,
        // so "12 ms" in a column of 9 is followed by four spaces. A longer text is not cut and
        // pushes the rest of its row to the right; the server, which has no width, stands last for
        // that reason.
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
    // The summary is only marked for translation here, not translated: the command line is built
    // before runCommandProcess installs the translator.
    return {QStringLiteral("history"),
            QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "List the stored speed-test results (--json, --csv).")),
            run};
}
