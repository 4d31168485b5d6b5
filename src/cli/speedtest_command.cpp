/*
 * Runs one speed test from the terminal and stores its result, and also holds the handlers with
 * which a running Korvane helps such a test. The controller drives the test through callbacks
 * given by run(): one finds the network kind, one stores the result, one builds the engine. Both
 * networkKind() and storeResult() first try the instance lock: with it they work on this machine's
 * interfaces and files directly, without it they send a request that serveSpeedTestRequests()
 * answers. Progress and errors go to stderr and the result to stdout, so the output can be piped.
 * Options are checked before anything is started.
 */
#include "cli/speedtest_command.h"

#include "cli/console.h"
#include "core/app_dirs.h"
#include "core/app_log.h"
#include "core/atomic_file.h"
#include "core/format.h"
#include "core/preference_keys.h"
#include "core/preferences_store.h"
#include "core/single_instance.h"
#include "core/unix_signals.h"
#include "data/json_history_store.h"
#include "desktop/net_interfaces.h"
#include "features/history/history_controller.h"
#include "features/settings/settings_controller.h"
#include "features/speedtest/engine/responsiveness.h"
#include "features/speedtest/speed_test_controller.h"
#include "features/speedtest/engine/test_server_option.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <memory>
#include <unistd.h>
#include <variant>

namespace {

// Upper bound for both --seconds and the stored test length. A value beyond it is an error on the
// command line but is passed over when it comes from the preferences.
constexpr int kMaxSeconds = 60;

// Both sides use these names: the functions below send them and serveSpeedTestRequests() registers
// its handlers under them. The two ends run in different processes, so a changed name reaches only
// processes started with it.
const QString kNetworkTypeRequest = QStringLiteral("networkType");
const QString kAddResultRequest = QStringLiteral("addResult");

/// The network kind: from the running Korvane when there is one (it knows the metered setting
/// and the network's name, which goes to `name`), else from the interfaces (no name then).
QCoro::Task<QString> networkKind(QString dataDir, std::shared_ptr<QString> name)
{
    {
        // The inner block ends the probe's life before the request below is sent; only the attempt
        // to take the lock matters here.
        SingleInstance probe(dataDir);
        // Getting the lock means no Korvane is running on this data directory, so there is nobody
        // to ask. `name` keeps its empty string on this path.
        if (probe.acquire()) {
            LinuxNetReader reader;
            co_return reader.read().networkType;
        }
    }
    // Reached only when the lock could not be taken. No answer and an answer without a true "ok"
    // are treated alike: both throw.
    const auto answer = SingleInstance::send(dataDir, {{QStringLiteral("request"), kNetworkTypeRequest}});
    if (!answer || !answer->value(QStringLiteral("ok")).toBool())
        throw std::runtime_error(
            QCoreApplication::translate("SpeedtestCommand", "the running Korvane did not say which network this is")
                .toStdString());
    *name = answer->value(QStringLiteral("networkName")).toString();
    // The name was written through the shared pointer before this return, so whoever awaited the
    // kind can already read the name.
    co_return answer->value(QStringLiteral("networkType")).toString();
}

/// Stores a result: through the running Korvane when there is one, so that one process writes
/// the history; otherwise directly, holding the instance lock meanwhile.
QCoro::Task<SpeedTestResult> storeResult(QString dataDir, SpeedTestResult result)
{
    // Unlike in networkKind(), the probe lives in the coroutine's frame to the end, so it also
    // covers the suspended time of the insert below.
    SingleInstance probe(dataDir);
    if (probe.acquire()) {
        // leaveAlone matters here: a one-off command must not replace or move a history file it
        // cannot read.
        const auto store =
            JsonHistoryStore::open(QDir(dataDir).filePath(QString::fromLatin1(JsonHistoryStore::kFileName)),
                                   JsonHistoryStore::OnDamage::leaveAlone);
        // Checked before the insert, so that a file which failed to load is never written over
        // with a history holding just this result.
        if (!store->loadError().isEmpty())
            throw std::runtime_error(QCoreApplication::translate("SpeedtestCommand", "the history file is damaged: %1")
                                         .arg(store->loadError())
                                         .toStdString());
        // The stored version is what goes back to the controller, since `result` has been moved
        // from.
        const SpeedTestResult stored = co_await store->insert(std::move(result));
        co_return stored;
    }
    // A failed acquire() has two meanings: with an error text the lock itself could not be tried,
    // without one another process holds it and can be asked.
    if (!probe.error().isEmpty())
        throw std::runtime_error(probe.error().toStdString());
    // The row is an nlohmann document and the request a Qt one, so the row travels as a string of
    // JSON inside the JSON. The "addResult" handler parses it back, and its reply is packed the
    // same way.
    const QJsonObject request{{QStringLiteral("request"), kAddResultRequest},
                              {QStringLiteral("row"), QString::fromStdString(result.toRow().dump())}};
    const auto answer = SingleInstance::send(dataDir, request, 10000);
    // Silence gets a general message; a refusal, checked next, carries the other process's own
    // "error" text.
    if (!answer)
        throw std::runtime_error(
            QCoreApplication::translate("SpeedtestCommand", "the running Korvane did not answer").toStdString());
    if (!answer->value(QStringLiteral("ok")).toBool())
        throw std::runtime_error(answer->value(QStringLiteral("error")).toString().toStdString());
    // The row in the reply is the one the running Korvane stored, so both paths of this function
    // return the result as saved.
    co_return SpeedTestResult::fromRow(
        nlohmann::ordered_json::parse(answer->value(QStringLiteral("row")).toString().toStdString()));
}

// The empty string for the remaining phases is part of the contract: showProgress() draws no live
// line for a phase without a name.
QString phaseName(SpeedTestController::TestPhase phase)
{
    switch (phase) {
    //: The phases of a speed test, on the live progress line ("Download… 94.3 Mbps (40 %)").
    case SpeedTestController::TestPhase::latency:
        return QCoreApplication::translate("SpeedtestCommand", "Ping");
    case SpeedTestController::TestPhase::download:
        return QCoreApplication::translate("SpeedtestCommand", "Download");
    case SpeedTestController::TestPhase::upload:
        return QCoreApplication::translate("SpeedtestCommand", "Upload");
    default:
        return {};
    }
}

// The unit is fixed here and no preference is read for it, so the figures of two runs can be
// compared directly.
QString mbps(double value)
{
    return formatTestSpeed(TestUnit::mbps, value).text();
}

/// What the command line asked for, once checked.
struct SpeedtestOptions {
    // Stays in force when neither --seconds nor a usable stored setting replaces it.
    int seconds = SettingsController::kDefaultTestSeconds;
    QUrl base = SpeedTestEngine::defaultBase();
    QString caFile;
    bool json = false;
    bool light = false;
};

/// The options, or the exit code when there is nothing to run: 0 after the help, 2 after a
/// mistake (said on `err`).
std::variant<SpeedtestOptions, int> parseOptions(const QStringList& arguments, const QString& dataDir, QTextStream& out,
                                                 QTextStream& err)
{
    // The parser is used through parse(), which only reports; process() would print messages and
    // end the program by itself, leaving no exit code to return.
    QCommandLineParser parser;
    const QCommandLineOption secondsOption(
        QStringLiteral("seconds"),
        QCoreApplication::translate("SpeedtestCommand", "Seconds of transfer per direction (default: the "
                                                        "test length setting)."),
        QStringLiteral("n"));
    const QCommandLineOption serverOption(
        QStringLiteral("server"),
        QCoreApplication::translate("SpeedtestCommand", "Test against this server instead of the speed-test "
                                                        "service (https://host[:port], or http on this machine only)."),
        QStringLiteral("url"));
    const QCommandLineOption caOption(
        QStringLiteral("ca-file"),
        QCoreApplication::translate("SpeedtestCommand", "Also trust the certificate authorities in this PEM file."),
        QStringLiteral("path"));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QCoreApplication::translate("SpeedtestCommand", "Print the stored result as JSON."));
    const QCommandLineOption lightOption(
        QStringLiteral("light"),
        //: "On mobile data" is the name of a setting on the Settings page: the same words as there.
        QCoreApplication::translate("SpeedtestCommand", "A light test: each direction stops after 25 MB (on mobile "
                                                        "data the setting \"On mobile data\" decides without it)."));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QCoreApplication::translate("CommandLine", "Show this help."));
    parser.addOptions({secondsOption, serverOption, caOption, jsonOption, lightOption, helpOption});

    // Holds the first problem found, and empty means none so far. Each later check runs only while
    // it is empty, so one message is shown, about the earliest mistake.
    QString why;
    // parse() takes the first entry for the program's name and skips it, so one is put in front;
    // without it the first real argument would be lost.
    if (!parser.parse(QStringList{QStringLiteral("korvane speedtest")} + arguments))
        why = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        why = QCoreApplication::translate("CommandLine", "unexpected argument");
    // Help is given once the arguments parse, before their values are checked: "--help --seconds
    // 0" prints the help and returns 0, while "--help --unknown" ends as a mistake with 2.
    if (parser.isSet(helpOption) && why.isEmpty()) {
        out << QCoreApplication::translate("CommandLine", "Usage: %1")
                   .arg(QStringLiteral("korvane speedtest [--seconds n] [--server url] [--ca-file path] [--light] [--json]"))
            << "\n\n"
            << QCoreApplication::translate("SpeedtestCommand", "Runs a speed test (ping, jitter, download, upload, and the "
                                                               "latency while each transfer\nruns) and stores it with the "
                                                               "other results.")
            << "\n\n";
        // Builds the list from the options themselves, so names and descriptions cannot drift from
        // what is parsed. The first column is padded to 18: "--seconds n" has 11 characters and
        // gets 7 spaces. The pointers refer to locals of this function.
        for (const QCommandLineOption* option : {&secondsOption, &serverOption, &caOption, &lightOption, &jsonOption}) {
            QString name = QStringLiteral("--") + option->names().constFirst();
            if (!option->valueName().isEmpty())
                name += u' ' + option->valueName();
            out << "  " << name.leftJustified(18) << option->description() << "\n";
        }
        return 0;
    }

    SpeedtestOptions options;
    if (why.isEmpty() && parser.isSet(secondsOption)) {
        bool ok = false;
        options.seconds = parser.value(secondsOption).toInt(&ok);
        // toInt() clears `ok` for text that is no whole number, such as "ten" or "1.5"; 0 and 61
        // convert well and are stopped by the range.
        if (!ok || options.seconds < 1 || options.seconds > kMaxSeconds)
            why = QCoreApplication::translate("SpeedtestCommand", "--seconds takes a whole number from 1 to %1")
                      .arg(kMaxSeconds);
    } else if (why.isEmpty()) {
        // The preferences are opened only when --seconds was not given, so the command line wins
        // over the setting.
        PreferencesStore preferences(dataDir);
        const qint64 stored = preferences.getInt(prefkey::testSeconds).value_or(options.seconds);
        // The range is tested on the 64-bit value, before the cast, so a huge number cannot wrap
        // into a valid one. A stored 600 is ignored without a message and the default stays.
        if (stored >= 1 && stored <= kMaxSeconds)
            options.seconds = int(stored);
    }
    // Either option alone leads here. With --ca-file only, the default address is passed along, so
    // the certificate file goes through the same check as with a server. `why` is handed in for
    // the reason of a refusal and is tested right after.
    if (why.isEmpty() && (parser.isSet(serverOption) || parser.isSet(caOption))) {
        const QString server = parser.isSet(serverOption) ? parser.value(serverOption) : options.base.toString();
        if (const auto parsed = parseTestServer(server, parser.value(caOption), why)) {
            options.base = parsed->base;
            options.caFile = parsed->caFile;
        }
    }
    // All mistakes end here, with the same layout and exit code 2, before any test traffic.
    if (!why.isEmpty()) {
        err << "korvane speedtest: " << why << '\n' << cli::tryHelp(QStringLiteral("korvane speedtest")) << Qt::endl;
        return 2;
    }
    options.json = parser.isSet(jsonOption);
    options.light = parser.isSet(lightOption);
    return options;
}

/// Shows the test's progress on `err`: on a terminal the current phase live on one line,
/// elsewhere each phase's result once.
/// On a terminal, what takes the cursor back over the live line and clears it.
QString clearLineCode()
{
    // Asks about stderr because the progress goes there: with "--json > file" the live line still
    // shows. The carriage return goes to the line's start and the escape sequence erases to its
    // end. The empty string doubles as the sign that stderr is no terminal.
    return ::isatty(STDERR_FILENO) == 1 ? QStringLiteral("\r\x1b[K") : QString();
}

/// "Ping 12 ms, jitter 1.5 ms".
QString pingLine(double ping, double jitter)
{
    //: The ping and the jitter measured, in milliseconds.
    return QCoreApplication::translate("SpeedtestCommand", "Ping %1 ms, jitter %2 ms").arg(formatMs(ping), formatMs(jitter));
}

/// "Download 94.3 Mbps, latency under load 41 ms" (without the latency when it was not measured).
QString downloadLine(double speed, const std::optional<double>& loadedMs)
{
    //: %1: the speed ("94.3 Mbps"); %2: the latency while downloading, in milliseconds.
    return loadedMs ? QCoreApplication::translate("SpeedtestCommand", "Download %1, latency under load %2 ms")
                          .arg(mbps(speed), formatMs(*loadedMs))
                    : QCoreApplication::translate("SpeedtestCommand", "Download %1").arg(mbps(speed));
}

/// The same for the upload.
QString uploadLine(double speed, const std::optional<double>& loadedMs)
{
    //: %1: the speed ("94.3 Mbps"); %2: the latency while uploading, in milliseconds.
    return loadedMs ? QCoreApplication::translate("SpeedtestCommand", "Upload %1, latency under load %2 ms")
                          .arg(mbps(speed), formatMs(*loadedMs))
                    : QCoreApplication::translate("SpeedtestCommand", "Upload %1").arg(mbps(speed));
}

// Listens to changed() and works on phase changes: a phase's result line is printed when the
// controller leaves that phase, as its figures are final by then. The handler keeps references to
// `controller` and `err`, so both must outlive the connection; with the controller as context, the
// connection ends with it.
void showProgress(SpeedTestController& controller, QTextStream& err)
{
    const QString clearLine = clearLineCode();
    const bool live = !clearLine.isEmpty();
    // The last phase seen has to survive from one signal to the next, after this function has
    // returned. The handler's copy of the pointer keeps it alive and lets it be changed from a
    // lambda that is not mutable.
    auto shown = std::make_shared<SpeedTestController::TestPhase>(SpeedTestController::TestPhase::idle);
    QObject::connect(&controller, &SpeedTestController::changed, &controller,
                     [&controller, &err, live, clearLine, shown] {
                         const SpeedTestController::TestPhase phase = controller.phase();
                         // From latency to download, for example, this prints the ping line over
                         // the live one and ends it with a line break, so it stays on screen. A
                         // phase that ended without a figure, as after a cancel, leaves no line.
                         if (phase != *shown) {
                             if (*shown == SpeedTestController::TestPhase::latency && controller.ping())
                                 err << clearLine << pingLine(*controller.ping(), controller.jitter().value_or(0))
                                     << "\n";
                             else if (*shown == SpeedTestController::TestPhase::download && controller.download())
                                 err << clearLine << downloadLine(*controller.download(), controller.loadedPingDown())
                                     << "\n";
                             else if (*shown == SpeedTestController::TestPhase::upload && controller.upload())
                                 err << clearLine << uploadLine(*controller.upload(), controller.loadedPingUp())
                                     << "\n";
                             *shown = phase;
                         }
                         // This line gets no line break, so the next update or result line can
                         // overwrite it. The percentage is cut, not rounded: a progress of 0.999
                         // shows 99, and 100 appears only at the real end.
                         if (live && !phaseName(phase).isEmpty()) {
                             const QString now = phase == SpeedTestController::TestPhase::latency
                                                     ? formatMs(controller.ping().value_or(0)) + QStringLiteral(" ms")
                                                     : mbps(controller.live());
                             //: The live progress line: %1 the phase ("Download"), %2 the figure so far
                             //: ("94.3 Mbps"), %3 how much of the phase is done, in percent.
                             err << clearLine
                                 << QCoreApplication::translate("SpeedtestCommand", "%1… %2 (%3 %)")
                                        .arg(phaseName(phase), now, QString::number(int(controller.progress() * 100)));
                         }
                         // Needed because the live line has no line break and QTextStream buffers:
                         // without it the line would appear late and in jumps.
                         err.flush();
                     });
}

/// The stored row, with the figures that follow from its latency under load.
nlohmann::ordered_json resultJson(const SpeedTestResult& result)
{
    // ordered_json keeps the order of insertion, so the stored fields come first and
    // "responsiveness" last. The key is missing altogether when there are no figures.
    nlohmann::ordered_json document = result.toRow();
    if (const std::optional<Responsiveness> figures = responsivenessOf(result))
        document["responsiveness"] = responsivenessJson(*figures);
    return document;
}

/// "Under load: 52 ms downloading (+40 ms, 1154 RPM), 61 ms uploading (+49 ms, 984 RPM); grade B"
QString responsivenessLine(const Responsiveness& figures)
{
    // Each direction is optional and adds its part only when present, so the separator appears
    // just between two parts. The RPM is rounded to a whole number: 1153.8 is shown as 1154.
    QStringList parts;
    //: %1: the latency while downloading; %2: how much it rose over the idle one, both in
    //: milliseconds; %3: the responsiveness in round trips per minute (RPM).
    if (const auto& load = figures.download)
        parts << QCoreApplication::translate("SpeedtestCommand", "%1 ms downloading (+%2 ms, %3 RPM)")
                     .arg(formatMs(load->latency), formatMs(load->increase))
                     .arg(qRound(load->rpm));
    //: %1: the latency while uploading; %2: how much it rose over the idle one, both in
    //: milliseconds; %3: the responsiveness in round trips per minute (RPM).
    if (const auto& load = figures.upload)
        parts << QCoreApplication::translate("SpeedtestCommand", "%1 ms uploading (+%2 ms, %3 RPM)")
                     .arg(formatMs(load->latency), formatMs(load->increase))
                     .arg(qRound(load->rpm));
    //: %1: the latencies while downloading and uploading; %2: the grade, a letter (A+ to F).
    return QCoreApplication::translate("SpeedtestCommand", "Under load: %1; grade %2")
        .arg(parts.join(QStringLiteral(", ")), figures.grade);
}

void printResult(const SpeedTestResult& result, bool json, QTextStream& out)
{
    // Returns before any of the text lines, so that stdout holds exactly one JSON document.
    if (json) {
        out << QString::fromStdString(resultJson(result).dump(2)) << Qt::endl;
        return;
    }
    //: %1 and %2: speeds ("94.3 Mbps"); %3 and %4: milliseconds.
    out << QCoreApplication::translate("SpeedtestCommand", "Download %1, upload %2, ping %3 ms, jitter %4 ms")
               .arg(mbps(result.download), mbps(result.upload), formatMs(result.ping), formatMs(result.jitter))
        << "\n";
    if (const std::optional<Responsiveness> figures = responsivenessOf(result))
        out << responsivenessLine(*figures) << "\n";
    // Only the template is chosen in the branches; both use %1 and %2 in the same sense, so a
    // single arg() call below fills either.
    QString saved;
    if (result.light)
        //: %1: the server's address; %2: the data the test used ("310 MB").
        saved = QCoreApplication::translate("SpeedtestCommand", "Light test, server %1, %2 used; saved to the history.");
    else
        //: %1: the server's address; %2: the data the test used ("310 MB").
        saved = QCoreApplication::translate("SpeedtestCommand", "Server %1, %2 used; saved to the history.");
    // The two-argument arg() replaces both places in one pass, so a "%2" inside the server's text
    // would not be filled by mistake. "--" stands in for a missing server.
    out << saved.arg(result.server.value_or(QStringLiteral("--")), formatBytes(result.dataUsed)) << Qt::endl;
}

// Returns the exit code of the process: 0 for a stored result or the help, 1 for a failed test, 2
// for bad arguments, 130 for a cancelled test.
int run(const QStringList& arguments)
{
    // The streams are declared before the controller so that they are destroyed after it; the
    // progress handler writes to `err` as long as the controller lives.
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString dataDir = desktopDataDir();
    const std::variant<SpeedtestOptions, int> parsed = parseOptions(arguments, dataDir, out, err);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    const SpeedtestOptions& options = std::get<SpeedtestOptions>(parsed);

    // Filled by networkKind() and read by the setNetworkName() callback. Shared ownership keeps it
    // valid for a coroutine that is still suspended.
    auto networkName = std::make_shared<QString>();
    // The first two lambdas are no coroutines themselves: they call functions that take their
    // arguments by value, so each coroutine's frame owns its copies and does not depend on the
    // lambda's captures.
    SpeedTestController controller(
        [dataDir, networkName] { return networkKind(dataDir, networkName); },
        [dataDir](SpeedTestResult result) { return storeResult(dataDir, std::move(result)); },
        [base = options.base, caFile = options.caFile](std::chrono::seconds duration) {
            auto engine = std::make_unique<SpeedTestEngine>(duration, base);
            engine->setCaFile(caFile);
            return engine;
        });
    controller.setNetworkName([networkName] { return *networkName; });
    // Read from the file when the controller asks, not when the command starts. A setting that was
    // never stored counts as false.
    controller.setLightOnMobile([dataDir] {
        return PreferencesStore(dataDir).getBool(prefkey::lightTestOnMobile).value_or(false);
    });
    // Connected before start(), so that the first phase change is not missed.
    showProgress(controller, err);
    // A signal only asks the controller to cancel. The wait below then ends in the normal way, and
    // the switch at the end reports the cancel and chooses the exit code.
    onTerminationSignal(&controller, [&controller] { controller.cancel(); });

    try {
        // waitFor() runs an event loop until the task is finished, which keeps the network, the
        // timers and the signal handling going; this function needs no exec(). An exception from
        // the task is thrown again here.
        QCoro::waitFor(controller.start(options.seconds, options.light));
    } catch (const std::exception& error) {
        err << "korvane speedtest: " << error.what() << Qt::endl;
        return 1;
    }
    // Stands before the switch so that "saved to the history" is printed, and the process ends,
    // only after this wait.
    waitForPendingWrites();

    const QString clearLine = clearLineCode();
    switch (controller.phase()) {
    case SpeedTestController::TestPhase::done:
        // Relies on the controller having a last result whenever its phase is done; the optional
        // is not tested here.
        printResult(*controller.lastResult(), options.json, out);
        return 0;
    case SpeedTestController::TestPhase::failed:
        // On a terminal the unfinished live line is wiped first, otherwise the message would be
        // appended to it.
        err << clearLine << controller.error().value_or(QString()) << Qt::endl;
        if (!controller.errorDetail().isEmpty())
            err << "(" << controller.errorDetail() << ")" << Qt::endl;
        return 1;
    default:
        // Neither done nor failed at this point means cancelled. 130 is the status shells give a
        // command ended by Ctrl+C, so scripts can tell it from a failure.
        err << clearLine << QCoreApplication::translate("SpeedtestCommand", "Speed test cancelled.") << Qt::endl;
        return 130;
    }
}

} // namespace

// QT_TRANSLATE_NOOP only marks the text for the translators; what is returned here is the
// untranslated source text.
CliCommand speedtestCommand()
{
    return {QStringLiteral("speedtest"),
            QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "Run a speed test and store its result (--seconds, "
                                                               "--server, --ca-file, --json).")),
            run};
}

// `history` is captured by reference and must outlive the handlers registered on `instance`.
void serveSpeedTestRequests(SingleInstance& instance, HistoryController& history,
                            std::function<std::pair<QString, QString>()> currentNetwork)
{
    // The network is asked for at each request, so the reply tells the state of that moment and
    // not of the registration.
    instance.handle(kNetworkTypeRequest, [currentNetwork = std::move(currentNetwork)](const QJsonObject&) {
        const auto [type, name] = currentNetwork();
        return QJsonObject{{QStringLiteral("ok"), true},
                           {QStringLiteral("networkType"), type},
                           {QStringLiteral("networkName"), name}};
    });
    // Asynchronous because storing has to be awaited. The request is taken by value, so the
    // coroutine's frame keeps its own copy while suspended.
    instance.handleAsync(kAddResultRequest, [&history](QJsonObject request) -> QCoro::Task<QJsonObject> {
        const SpeedTestResult result = SpeedTestResult::fromRow(
            nlohmann::ordered_json::parse(request.value(QStringLiteral("row")).toString().toStdString()));
        // `history` is reached through the lambda's capture, which is not part of the coroutine's
        // frame, so it is used before the suspension. From the co_await on, only locals are
        // touched; `result` is one too and stays valid for the call.
        QCoro::Task<SpeedTestResult> adding = history.add(result);
        const SpeedTestResult stored = co_await std::move(adding);
        co_return QJsonObject{{QStringLiteral("ok"), true},
                              {QStringLiteral("row"), QString::fromStdString(stored.toRow().dump())}};
    });
}
