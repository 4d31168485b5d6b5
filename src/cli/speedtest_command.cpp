#include "cli/speedtest_command.h"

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

constexpr int kMaxSeconds = 60;

const QString kNetworkTypeRequest = QStringLiteral("networkType");
const QString kAddResultRequest = QStringLiteral("addResult");

/// The network kind: from the running Korvane when there is one (it knows the metered setting
/// and the network's name, which goes to `name`), else from the interfaces (no name then).
QCoro::Task<QString> networkKind(QString dataDir, std::shared_ptr<QString> name)
{
    {
        SingleInstance probe(dataDir);
        if (probe.acquire()) {
            LinuxNetReader reader;
            co_return reader.read().networkType;
        }
    }
    const auto answer = SingleInstance::send(dataDir, {{QStringLiteral("request"), kNetworkTypeRequest}});
    if (!answer || !answer->value(QStringLiteral("ok")).toBool())
        throw std::runtime_error("the running Korvane did not say which network this is");
    *name = answer->value(QStringLiteral("networkName")).toString();
    co_return answer->value(QStringLiteral("networkType")).toString();
}

/// Stores a result: through the running Korvane when there is one, so that one process writes
/// the history; otherwise directly, holding the instance lock meanwhile.
QCoro::Task<SpeedTestResult> storeResult(QString dataDir, SpeedTestResult result)
{
    SingleInstance probe(dataDir);
    if (probe.acquire()) {
        const auto store =
            JsonHistoryStore::open(QDir(dataDir).filePath(QString::fromLatin1(JsonHistoryStore::kFileName)),
                                   JsonHistoryStore::OnDamage::leaveAlone);
        if (!store->loadError().isEmpty())
            throw std::runtime_error(("the history file is damaged: " + store->loadError()).toStdString());
        const SpeedTestResult stored = co_await store->insert(std::move(result));
        co_return stored;
    }
    if (!probe.error().isEmpty())
        throw std::runtime_error(probe.error().toStdString());
    const QJsonObject request{{QStringLiteral("request"), kAddResultRequest},
                              {QStringLiteral("row"), QString::fromStdString(result.toRow().dump())}};
    const auto answer = SingleInstance::send(dataDir, request, 10000);
    if (!answer)
        throw std::runtime_error("the running Korvane did not answer");
    if (!answer->value(QStringLiteral("ok")).toBool())
        throw std::runtime_error(answer->value(QStringLiteral("error")).toString().toStdString());
    co_return SpeedTestResult::fromRow(
        nlohmann::ordered_json::parse(answer->value(QStringLiteral("row")).toString().toStdString()));
}

QString phaseName(SpeedTestController::TestPhase phase)
{
    switch (phase) {
    case SpeedTestController::TestPhase::latency:
        return QStringLiteral("Ping");
    case SpeedTestController::TestPhase::download:
        return QStringLiteral("Download");
    case SpeedTestController::TestPhase::upload:
        return QStringLiteral("Upload");
    default:
        return {};
    }
}

QString mbps(double value)
{
    return formatTestSpeed(TestUnit::mbps, value).text();
}

/// What the command line asked for, once checked.
struct SpeedtestOptions {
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
    QCommandLineParser parser;
    const QCommandLineOption secondsOption(QStringLiteral("seconds"),
                                           QStringLiteral("Seconds of transfer per direction (default: the "
                                                          "test length setting)."),
                                           QStringLiteral("n"));
    const QCommandLineOption serverOption(QStringLiteral("server"),
                                          QStringLiteral("Test against this server instead of the speed-test "
                                                         "service (https://host[:port], or http on this machine only)."),
                                          QStringLiteral("url"));
    const QCommandLineOption caOption(QStringLiteral("ca-file"),
                                      QStringLiteral("Also trust the certificate authorities in this PEM file."),
                                      QStringLiteral("path"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Print the stored result as JSON."));
    const QCommandLineOption lightOption(QStringLiteral("light"),
                                         QStringLiteral("A light test: each direction stops after 25 MB (on mobile "
                                                        "data the setting \"On mobile data\" decides without it)."));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help."));
    parser.addOptions({secondsOption, serverOption, caOption, jsonOption, lightOption, helpOption});

    QString why;
    if (!parser.parse(QStringList{QStringLiteral("korvane speedtest")} + arguments))
        why = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        why = QStringLiteral("unexpected argument");
    if (parser.isSet(helpOption) && why.isEmpty()) {
        out << "Usage: korvane speedtest [--seconds n] [--server url] [--ca-file path] [--light] [--json]\n\n"
            << "Runs a speed test (ping, jitter, download, upload, and the latency while each transfer\n"
            << "runs) and stores it with the other results.\n\n";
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
        if (!ok || options.seconds < 1 || options.seconds > kMaxSeconds)
            why = QStringLiteral("--seconds takes a whole number from 1 to %1").arg(kMaxSeconds);
    } else if (why.isEmpty()) {
        PreferencesStore preferences(dataDir);
        const qint64 stored = preferences.getInt(prefkey::testSeconds).value_or(options.seconds);
        if (stored >= 1 && stored <= kMaxSeconds)
            options.seconds = int(stored);
    }
    if (why.isEmpty() && (parser.isSet(serverOption) || parser.isSet(caOption))) {
        const QString server = parser.isSet(serverOption) ? parser.value(serverOption) : options.base.toString();
        if (const auto parsed = parseTestServer(server, parser.value(caOption), why)) {
            options.base = parsed->base;
            options.caFile = parsed->caFile;
        }
    }
    if (!why.isEmpty()) {
        err << "korvane speedtest: " << why << "\nTry 'korvane speedtest --help'." << Qt::endl;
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
    return ::isatty(STDERR_FILENO) == 1 ? QStringLiteral("\r\x1b[K") : QString();
}

/// ", latency under load 41 ms", or nothing when it was not measured.
QString underLoad(const std::optional<double>& ms)
{
    return ms ? QStringLiteral(", latency under load %1 ms").arg(formatMs(*ms)) : QString();
}

void showProgress(SpeedTestController& controller, QTextStream& err)
{
    const QString clearLine = clearLineCode();
    const bool live = !clearLine.isEmpty();
    auto shown = std::make_shared<SpeedTestController::TestPhase>(SpeedTestController::TestPhase::idle);
    QObject::connect(&controller, &SpeedTestController::changed, &controller,
                     [&controller, &err, live, clearLine, shown] {
                         const SpeedTestController::TestPhase phase = controller.phase();
                         if (phase != *shown) {
                             if (*shown == SpeedTestController::TestPhase::latency && controller.ping())
                                 err << clearLine << "Ping " << formatMs(*controller.ping()) << " ms, jitter "
                                     << formatMs(controller.jitter().value_or(0)) << " ms\n";
                             else if (*shown == SpeedTestController::TestPhase::download && controller.download())
                                 err << clearLine << "Download " << mbps(*controller.download())
                                     << underLoad(controller.loadedPingDown()) << "\n";
                             else if (*shown == SpeedTestController::TestPhase::upload && controller.upload())
                                 err << clearLine << "Upload " << mbps(*controller.upload())
                                     << underLoad(controller.loadedPingUp()) << "\n";
                             *shown = phase;
                         }
                         if (live && !phaseName(phase).isEmpty()) {
                             const QString now = phase == SpeedTestController::TestPhase::latency
                                                     ? formatMs(controller.ping().value_or(0)) + QStringLiteral(" ms")
                                                     : mbps(controller.live());
                             err << clearLine << phaseName(phase) << "… " << now << " ("
                                 << int(controller.progress() * 100) << " %)";
                         }
                         err.flush();
                     });
}

/// The stored row, with the figures that follow from its latency under load.
nlohmann::ordered_json resultJson(const SpeedTestResult& result)
{
    nlohmann::ordered_json document = result.toRow();
    if (const std::optional<Responsiveness> figures = responsivenessOf(result))
        document["responsiveness"] = responsivenessJson(*figures);
    return document;
}

/// "Under load: 52 ms downloading (+40 ms, 1154 RPM), 61 ms uploading (+49 ms, 984 RPM); grade B"
QString responsivenessLine(const Responsiveness& figures)
{
    QStringList parts;
    const auto direction = [&parts](const char* doing, const std::optional<Responsiveness::UnderLoad>& load) {
        if (load)
            parts << QStringLiteral("%1 ms %2 (+%3 ms, %4 RPM)")
                         .arg(formatMs(load->latency), QString::fromLatin1(doing), formatMs(load->increase))
                         .arg(qRound(load->rpm));
    };
    direction("downloading", figures.download);
    direction("uploading", figures.upload);
    return QStringLiteral("Under load: %1; grade %2").arg(parts.join(QStringLiteral(", ")), figures.grade);
}

void printResult(const SpeedTestResult& result, bool json, QTextStream& out)
{
    if (json) {
        out << QString::fromStdString(resultJson(result).dump(2)) << Qt::endl;
        return;
    }
    out << "Download " << mbps(result.download) << ", upload " << mbps(result.upload) << ", ping "
        << formatMs(result.ping) << " ms, jitter " << formatMs(result.jitter) << " ms\n";
    if (const std::optional<Responsiveness> figures = responsivenessOf(result))
        out << responsivenessLine(*figures) << "\n";
    out << (result.light ? "Light test, server " : "Server ") << result.server.value_or(QStringLiteral("--")) << ", "
        << formatBytes(result.dataUsed) << " used; saved to the history." << Qt::endl;
}

int run(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString dataDir = desktopDataDir();
    const std::variant<SpeedtestOptions, int> parsed = parseOptions(arguments, dataDir, out, err);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    const SpeedtestOptions& options = std::get<SpeedtestOptions>(parsed);

    auto networkName = std::make_shared<QString>();
    SpeedTestController controller(
        [dataDir, networkName] { return networkKind(dataDir, networkName); },
        [dataDir](SpeedTestResult result) { return storeResult(dataDir, std::move(result)); },
        [base = options.base, caFile = options.caFile](std::chrono::seconds duration) {
            auto engine = std::make_unique<SpeedTestEngine>(duration, base);
            engine->setCaFile(caFile);
            return engine;
        });
    controller.setNetworkName([networkName] { return *networkName; });
    controller.setLightOnMobile([dataDir] {
        return PreferencesStore(dataDir).getBool(prefkey::lightTestOnMobile).value_or(false);
    });
    showProgress(controller, err);
    onTerminationSignal(&controller, [&controller] { controller.cancel(); });

    try {
        QCoro::waitFor(controller.start(options.seconds, options.light));
    } catch (const std::exception& error) {
        err << "korvane speedtest: " << error.what() << Qt::endl;
        return 1;
    }
    waitForPendingWrites();

    const QString clearLine = clearLineCode();
    switch (controller.phase()) {
    case SpeedTestController::TestPhase::done:
        printResult(*controller.lastResult(), options.json, out);
        return 0;
    case SpeedTestController::TestPhase::failed:
        err << clearLine << controller.error().value_or(QString()) << Qt::endl;
        if (!controller.errorDetail().isEmpty())
            err << "(" << controller.errorDetail() << ")" << Qt::endl;
        return 1;
    default:
        err << clearLine << "Speed test cancelled." << Qt::endl;
        return 130;
    }
}

} // namespace

CliCommand speedtestCommand()
{
    return {QStringLiteral("speedtest"),
            QStringLiteral("Run a speed test and store its result (--seconds, --server, --ca-file, --json)."), run};
}

void serveSpeedTestRequests(SingleInstance& instance, HistoryController& history,
                            std::function<std::pair<QString, QString>()> currentNetwork)
{
    instance.handle(kNetworkTypeRequest, [currentNetwork = std::move(currentNetwork)](const QJsonObject&) {
        const auto [type, name] = currentNetwork();
        return QJsonObject{{QStringLiteral("ok"), true},
                           {QStringLiteral("networkType"), type},
                           {QStringLiteral("networkName"), name}};
    });
    instance.handleAsync(kAddResultRequest, [&history](QJsonObject request) -> QCoro::Task<QJsonObject> {
        const SpeedTestResult result = SpeedTestResult::fromRow(
            nlohmann::ordered_json::parse(request.value(QStringLiteral("row")).toString().toStdString()));
        QCoro::Task<SpeedTestResult> adding = history.add(result);
        const SpeedTestResult stored = co_await std::move(adding);
        co_return QJsonObject{{QStringLiteral("ok"), true},
                              {QStringLiteral("row"), QString::fromStdString(stored.toRow().dump())}};
    });
}
