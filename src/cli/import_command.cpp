#include "cli/import_command.h"

#include "core/app_dirs.h"
#include "core/format.h"
#include "core/saturating.h"
#include "core/single_instance.h"
#include "desktop/desktop_meter.h"
#include "desktop/usage_store.h"
#include "desktop/vnstat_import.h"

#include <QCommandLineParser>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>

namespace {

const QString kImportRequest = QStringLiteral("importDays");
constexpr int kBadArguments = 2;
constexpr int kFailed = 1;
constexpr int kVnstatTimeoutMs = 60'000;

QJsonArray daysJson(const QList<DailyUsage>& days)
{
    QJsonArray array;
    for (const DailyUsage& day : days)
        array.append(QJsonArray{day.day, double(day.wifiRx), double(day.wifiTx), double(day.mobileRx), double(day.mobileTx)});
    return array;
}

/// The days of a request; none when one is not [day, four whole non-negative counts].
std::optional<QList<DailyUsage>> daysOf(const QJsonValue& value)
{
    QList<DailyUsage> days;
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonArray fields = entry.toArray();
        if (fields.size() != 5 || !dayFromKey(fields.at(0).toString()).isValid())
            return std::nullopt;
        qint64 counts[4] = {};
        for (int i = 0; i < 4; ++i) {
            const double n = fields.at(i + 1).toDouble(-1);
            if (n < 0 || n > 9.0e15 || n != double(qint64(n)))
                return std::nullopt;
            counts[i] = qint64(n);
        }
        days.append({fields.at(0).toString(), counts[0], counts[1], counts[2], counts[3]});
    }
    return days;
}

/// vnStat's JSON: the file given, or what `vnstat --json d` prints.
std::optional<QByteArray> readVnstat(const QString& fromFile, QTextStream& err)
{
    if (!fromFile.isEmpty()) {
        QFile file(fromFile);
        if (!file.open(QIODevice::ReadOnly)) {
            err << "korvane import-vnstat: cannot read " << fromFile << ": " << file.errorString() << Qt::endl;
            return std::nullopt;
        }
        return file.readAll();
    }
    QProcess vnstat;
    vnstat.start(QStringLiteral("vnstat"), {QStringLiteral("--json"), QStringLiteral("d")});
    if (!vnstat.waitForStarted()) {
        err << "korvane import-vnstat: could not run vnstat (" << vnstat.errorString()
            << "); is it installed? --from-file reads its JSON from a file" << Qt::endl;
        return std::nullopt;
    }
    if (!vnstat.waitForFinished(kVnstatTimeoutMs) || vnstat.exitStatus() != QProcess::NormalExit ||
        vnstat.exitCode() != 0) {
        err << "korvane import-vnstat: vnstat --json d failed: "
            << QString::fromLocal8Bit(vnstat.readAllStandardError()).trimmed() << Qt::endl;
        return std::nullopt;
    }
    return vnstat.readAllStandardOutput();
}

int run(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    const QCommandLineOption interfaceOption(QStringLiteral("interface"),
                                             QStringLiteral("Import only this interface (may be given again)."),
                                             QStringLiteral("NAME"));
    const QCommandLineOption dryRunOption(QStringLiteral("dry-run"), QStringLiteral("Say what would be imported; change nothing."));
    const QCommandLineOption fromFileOption(QStringLiteral("from-file"),
                                            QStringLiteral("Read the JSON of 'vnstat --json d' from this file."),
                                            QStringLiteral("PATH"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help."));
    parser.addOptions({interfaceOption, dryRunOption, fromFileOption, helpOption});
    if (!parser.parse(QStringList{QStringLiteral("korvane import-vnstat")} + arguments) ||
        !parser.positionalArguments().isEmpty()) {
        err << "korvane import-vnstat: "
            << (parser.errorText().isEmpty() ? QStringLiteral("unexpected argument") : parser.errorText())
            << "\nTry 'korvane import-vnstat --help'." << Qt::endl;
        return kBadArguments;
    }
    if (parser.isSet(helpOption)) {
        out << "Usage: korvane import-vnstat [--interface NAME]... [--dry-run] [--from-file PATH]\n\n"
            << "Adds vnStat's daily history to Korvane's: each interface's days count as mobile data (a\n"
            << "mobile-broadband interface) or Wi-Fi & Ethernet, and only days before Korvane's own first\n"
            << "day are added (Korvane's own days win).\n\n"
            << "  --interface NAME   " << interfaceOption.description() << "\n"
            << "  --dry-run          " << dryRunOption.description() << "\n"
            << "  --from-file PATH   " << fromFileOption.description() << "\n";
        return 0;
    }

    const std::optional<QByteArray> json = readVnstat(parser.value(fromFileOption), err);
    if (!json)
        return kFailed;
    VnstatDays vnstat;
    try {
        vnstat = VnstatDays::parse(*json);
    } catch (const std::exception& error) {
        err << "korvane import-vnstat: " << error.what() << "; nothing was imported." << Qt::endl;
        return kFailed;
    }
    const QStringList wanted = parser.values(interfaceOption);
    for (const QString& name : wanted) {
        if (!vnstat.interfaces.contains(name)) {
            err << "korvane import-vnstat: vnStat has no interface " << name << " (it has: "
                << vnstat.interfaces.join(QStringLiteral(", ")) << ")" << Qt::endl;
            return kBadArguments;
        }
    }

    const QString dataDir = desktopDataDir();
    const QString path = QDir(dataDir).filePath(QString::fromLatin1(DesktopUsageStore::kFileName));
    SingleInstance probe(dataDir);
    const bool alone = probe.acquire();
    // Alone, the lock stays held to the end: no Korvane starts and writes the file meanwhile. With
    // Korvane running, the file on disk tells its first day for the plan, and the running Korvane
    // decides again against its own.
    DesktopUsageStore store(path, DesktopUsageStore::OnDamage::leaveAlone);
    if (alone && !store.loadError().isEmpty()) {
        err << "korvane import-vnstat: the usage file " << path << " is damaged (" << store.loadError()
            << "); it was left as it is and nothing was imported." << Qt::endl;
        return kFailed;
    }
    const QSet<QString> interfaces(wanted.cbegin(), wanted.cend());
    const VnstatImport plan = VnstatImport::plan(vnstat, interfaces,
                                                 [](const QString& name) { return isMobileBroadbandInterface(name); },
                                                 store.firstDay());
    qint64 bytes = 0;
    for (const DailyUsage& day : plan.days)
        bytes = saturatingAdd(bytes, day.total());
    if (parser.isSet(dryRunOption)) {
        out << QStringLiteral("Would import %1 day(s) (%2) from vnStat's JSON version %3; %4 day(s) skipped: Korvane "
                              "counted them itself.\n")
                   .arg(plan.days.size())
                   .arg(formatBytes(double(bytes)))
                   .arg(vnstat.jsonVersion)
                   .arg(plan.skippedDays);
        out.flush();
        return 0;
    }

    DesktopUsageStore::Added added;
    QString saveError;
    if (alone) {
        added = store.addEarlierDays(plan.days);
        const WriteResult saved = QCoro::waitFor(store.save());
        if (!saved) {
            err << "korvane import-vnstat: could not save " << path << ": " << saved.error
                << "; nothing was imported." << Qt::endl;
            return kFailed;
        }
    } else {
        const auto answer = SingleInstance::send(
            dataDir, {{QStringLiteral("request"), kImportRequest}, {QStringLiteral("days"), daysJson(plan.days)}}, 30'000);
        if (!answer) {
            err << "korvane import-vnstat: the running Korvane did not answer; 'korvane import-vnstat --dry-run' "
                   "shows what is still to import."
                << Qt::endl;
            return kFailed;
        }
        if (!answer->value(QStringLiteral("ok")).toBool()) {
            err << "korvane import-vnstat: the running Korvane did not take the import ("
                << answer->value(QStringLiteral("error")).toString() << "); nothing was imported." << Qt::endl;
            return kFailed;
        }
        added.days = answer->value(QStringLiteral("added")).toInt();
        added.bytes = qint64(answer->value(QStringLiteral("bytes")).toDouble());
        added.skipped = answer->value(QStringLiteral("skipped")).toInt();
        saveError = answer->value(QStringLiteral("saveError")).toString();
    }
    out << QStringLiteral("Imported %1 day(s) (%2) from vnStat; %3 day(s) skipped: Korvane counted them itself.\n")
               .arg(added.days)
               .arg(formatBytes(double(added.bytes)))
               .arg(plan.skippedDays + added.skipped);
    out.flush();
    if (!saveError.isEmpty())
        err << "korvane import-vnstat: Korvane could not save them yet (" << saveError
            << "); it keeps them and saves them with its next save." << Qt::endl;
    return 0;
}

} // namespace

CliCommand importVnstatCommand()
{
    return {QStringLiteral("import-vnstat"),
            QStringLiteral("Add vnStat's daily history from before Korvane's first day (--dry-run, --from-file)."), run};
}

void serveImportRequests(SingleInstance& instance, DesktopMeter& meter)
{
    instance.handleAsync(kImportRequest, [&meter](QJsonObject request) -> QCoro::Task<QJsonObject> {
        const std::optional<QList<DailyUsage>> days = daysOf(request.value(QStringLiteral("days")));
        if (!days)
            co_return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("bad days")}};
        QCoro::Task<DesktopMeter::Imported> importing = meter.importEarlierDays(*days);
        const DesktopMeter::Imported imported = co_await std::move(importing);
        // Days not saved now stay with the meter for its next save: added all the same.
        co_return QJsonObject{{QStringLiteral("ok"), true},
                              {QStringLiteral("added"), imported.added.days},
                              {QStringLiteral("bytes"), double(imported.added.bytes)},
                              {QStringLiteral("skipped"), imported.added.skipped},
                              {QStringLiteral("saveError"), imported.saved.error}};
    });
}
