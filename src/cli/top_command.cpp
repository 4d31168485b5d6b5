/*
 * Prints once a second which applications used the network since the print before, as a table or
 * as a line of JSON. run() checks the options, takes a first reading as the baseline and then lets
 * a timer drive the work: each tick reads the counters again and hands the interval to table() or
 * document(). The event loop ends at the --seconds limit, at a termination signal or at a read
 * error, and only the error makes the exit code 1.
 */
#include "cli/top_command.h"

#include "cli/console.h"
#include "core/format.h"
#include "core/unix_signals.h"
#include "features/apps/app_traffic_reader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <variant>

namespace {

// 86400 seconds, one day: the largest limit --seconds accepts. Running without the option has no
// limit.
constexpr int kMaxSeconds = 24 * 60 * 60;
//: The last row of "korvane top": the traffic not told apart by application.
const char* const kOther = QT_TRANSLATE_NOOP("TopCommand", "Other (UDP, system, other users)");

struct TopOptions {
    std::optional<int> seconds; ///< none: until interrupted
    bool json = false;
};

// Gives the options, or the exit code when there is nothing to run: 0 after the help on `out`, 2
// after a mistake told on `err`.
std::variant<TopOptions, int> parseOptions(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption secondsOption(
        QStringLiteral("seconds"),
        QCoreApplication::translate("TopCommand", "Stop after this many seconds (default: when interrupted)."),
        QStringLiteral("n"));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QCoreApplication::translate("TopCommand", "One JSON document per second."));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QCoreApplication::translate("CommandLine", "Show this help."));
    parser.addOptions({secondsOption, jsonOption, helpOption});
    QString why;
    // parse() skips its first entry as the program's name, so one is put before the real
    // arguments.
    if (!parser.parse(QStringList{QStringLiteral("korvane top")} + arguments))
        why = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        why = QCoreApplication::translate("CommandLine", "unexpected argument");
    // The help comes before the range check, so "--help --seconds 0" still prints it; an unknown
    // option beside --help is a mistake.
    if (parser.isSet(helpOption) && why.isEmpty()) {
        out << QCoreApplication::translate("CommandLine", "Usage: %1").arg(QStringLiteral("korvane top [--seconds n] [--json]"))
            << "\n\n"
            //: "Other" is the name of the table's last row ("Other (UDP, system, other users)").
            << QCoreApplication::translate("TopCommand", "Shows which of your applications use the network now (TCP, "
                                                         "by application), once a\nsecond; what cannot be told apart "
                                                         "(UDP and QUIC, other users, the system) is Other.")
            << "\n\n"
            << "  --seconds n       " << secondsOption.description() << "\n"
            << "  --json            " << jsonOption.description() << "\n";
        return 0;
    }
    TopOptions options;
    if (why.isEmpty() && parser.isSet(secondsOption)) {
        bool ok = false;
        const int seconds = parser.value(secondsOption).toInt(&ok);
        if (!ok || seconds < 1 || seconds > kMaxSeconds)
            why = QCoreApplication::translate("TopCommand", "--seconds takes a whole number from 1 to %1").arg(kMaxSeconds);
        // Also set for a refused number, which does no harm: `why` is filled then, and the
        // function returns 2 before the options are handed out.
        options.seconds = seconds;
    }
    if (!why.isEmpty()) {
        err << "korvane top: " << why << '\n' << cli::tryHelp(QStringLiteral("korvane top")) << Qt::endl;
        return 2;
    }
    options.json = parser.isSet(jsonOption);
    return options;
}

// Expects a rate, not a byte count: the caller divides by the interval's length first.
QString rate(double bytesPerSecond)
{
    return formatLiveSpeed(false, bytesPerSecond).text();
}

/// One interval as a table: the applications, most first, then Other.
QString table(const TrafficInterval& interval)
{
    QString text;
    QTextStream lines(&text);
    //: Column headings of "korvane top": the application, then its download and upload rates.
    lines << QStringLiteral("%1  %2  %3\n")
                 .arg(QCoreApplication::translate("TopCommand", "Application"), -36)
                 .arg(QCoreApplication::translate("TopCommand", "Download"), 12)
                 .arg(QCoreApplication::translate("TopCommand", "Upload"), 12);
    // Names are cut to 36 characters and then padded to 36, so a long one cannot push the columns
    // apart; a negative width aligns left, a positive one right. The rate uses the interval's
    // measured length, as a tick may come late: 3000 bytes in 1.5 s are 2000 bytes per second.
    const auto row = [&lines, &interval](const QString& name, qint64 rx, qint64 tx) {
        lines << QStringLiteral("%1  %2  %3\n")
                     .arg(name.left(36), -36)
                     .arg(rate(double(rx) / interval.seconds), 12)
                     .arg(rate(double(tx) / interval.seconds), 12);
    };
    // Nothing is sorted here; the rows keep the order in which the interval lists the
    // applications.
    for (const AppBytes& app : interval.split.apps)
        row(app.app, app.rx, app.tx);
    row(QCoreApplication::translate("TopCommand", kOther), interval.split.otherRx, interval.split.otherTx);
    return text;
}

/// {"seconds": 1.0, "apps": [{"app", "rx", "tx", …}…], "other": {"rx", "tx", …}, "interfaces":
/// {…}}: rates in bytes per second and the bytes behind them; the apps' bytes and Other's add up
/// to what the interfaces counted.
std::string document(const TrafficInterval& interval)
{
    // Made an array explicitly, so an interval without applications gives [] and not null.
    nlohmann::ordered_json apps = nlohmann::ordered_json::array();
    for (const AppBytes& app : interval.split.apps) {
        apps.push_back({{"app", app.app.toStdString()},
                        {"rx", double(app.rx) / interval.seconds},
                        {"tx", double(app.tx) / interval.seconds},
                        {"rx_bytes", app.rx},
                        {"tx_bytes", app.tx}});
    }
    const nlohmann::ordered_json other{{"rx", double(interval.split.otherRx) / interval.seconds},
                                       {"tx", double(interval.split.otherTx) / interval.seconds},
                                       {"rx_bytes", interval.split.otherRx},
                                       {"tx_bytes", interval.split.otherTx}};
    const nlohmann::ordered_json interfaces{{"rx_bytes", interval.split.interfaceRx},
                                            {"tx_bytes", interval.split.interfaceTx}};
    // dump() without an indent writes no line breaks, so each document takes exactly one line and
    // a reader can split the output by lines.
    return nlohmann::ordered_json{
        {"seconds", interval.seconds}, {"apps", apps}, {"other", other}, {"interfaces", interfaces}}
        .dump();
}

int run(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const std::variant<TopOptions, int> parsed = parseOptions(arguments, out, err);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    const TopOptions& options = std::get<TopOptions>(parsed);

    // Optional so that the reader can be built inside the try block, where its exceptions are
    // caught, and still live on for the timer's handler.
    std::optional<AppTrafficReader> reader;
    try {
        reader.emplace();
        // Its return value is dropped: this reading only gives the first tick something to measure
        // against.
        reader->read(); // the baseline
    } catch (const std::exception& error) {
        err << "korvane top: " << error.what() << Qt::endl;
        return 1;
    }
    // Only a table on a terminal clears the screen, by moving the cursor home and erasing
    // everything. In a pipe or a file the tables follow each other with an empty line between
    // them, free of escape codes.
    const bool redraw = !options.json && ::isatty(STDOUT_FILENO) == 1;
    int exitCode = 0;
    int shown = 0;
    QTimer tick;
    tick.setInterval(1000);
    // Captures run()'s locals by reference, which holds because exec() below keeps this function
    // from returning while the timer can fire.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        try {
            // A reading may give no interval; then nothing is printed, but the tick still counts
            // towards --seconds.
            if (const std::optional<TrafficInterval> interval = reader->read()) {
                if (options.json)
                    out << QString::fromStdString(document(*interval)) << "\n";
                else
                    out << (redraw ? QStringLiteral("\x1b[H\x1b[2J") : QString()) << table(*interval)
                        << (redraw ? "" : "\n");
                // Without it, output to a pipe would wait in the buffer and not arrive second by
                // second.
                out.flush();
            }
        } catch (const std::exception& error) {
            // Caught inside the handler, because an exception must not travel through Qt's event
            // loop. The code is kept in `exitCode`, which is returned once quit() has ended
            // exec().
            err << "korvane top: " << error.what() << Qt::endl;
            exitCode = 1;
            QCoreApplication::quit();
            return;
        }
        // With --seconds 3 the third tick ends the loop, after its output. Without a limit the
        // left side is false and `shown` is never raised, so it cannot overflow in a long run.
        if (options.seconds && ++shown >= *options.seconds)
            QCoreApplication::quit();
    });
    // An interrupt is the normal way to end this command, so it leaves `exitCode` at 0.
    onTerminationSignal(&tick, [] { QCoreApplication::quit(); });
    tick.start();
    QCoreApplication::exec();
    return exitCode;
}

} // namespace

CliCommand topCommand()
{
    return {QStringLiteral("top"),
            QString::fromUtf8(
                QT_TRANSLATE_NOOP("CommandLine", "Show which applications use the network now (--seconds, --json).")),
            run};
}
