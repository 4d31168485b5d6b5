/*
 * Adds vnStat's daily history to the usage Korvane has stored, and holds both ends of that import:
 * the command and the handler in the running Korvane. The command reads and parses vnStat's JSON,
 * then plans which days to add by the first day in the usage file. If it gets the single-instance
 * lock it writes the file itself; otherwise it sends the planned days to the process that holds
 * the lock, which applies them through its meter. daysJson and daysOf are the two sides of that
 * message, so a change to one needs the same change in the other.
 */
#include "cli/import_command.h"

#include "cli/console.h"
#include "core/app_dirs.h"
#include "core/format.h"
#include "core/saturating.h"
#include "core/single_instance.h"
#include "desktop/desktop_meter.h"
#include "desktop/usage_store.h"
#include "desktop/vnstat_import.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>

namespace {

// Used both to send the request and to register its handler, so the two names cannot drift apart.
const QString kImportRequest = QStringLiteral("importDays");
// For mistakes in what was typed, an unknown interface among them; kFailed is for a read, a parse,
// a save or a request that did not succeed.
constexpr int kBadArguments = 2;
constexpr int kFailed = 1;
constexpr int kVnstatTimeoutMs = 60'000;

// Each day becomes [day, wifiRx, wifiTx, mobileRx, mobileTx], and daysOf relies on that order. The
// counts travel as doubles, which hold whole numbers exactly up to 2^53, about 9.007e15; daysOf
// refuses counts above 9.0e15, just below that.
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
    // A value that is missing or not an array reads as an empty array, so it gives an empty list
    // of days and not a refusal.
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonArray fields = entry.toArray();
        // An entry that is not an array reads as one with no fields, and so fails the size test.
        if (fields.size() != 5 || !dayFromKey(fields.at(0).toString()).isValid())
            return std::nullopt;
        qint64 counts[4] = {};
        for (int i = 0; i < 4; ++i) {
            // A field that is not a number becomes -1 and is refused by the test for negative
            // counts.
            const double n = fields.at(i + 1).toDouble(-1);
            // The range is tested before the cast, because converting a double that does not fit
            // into qint64 is undefined. The last test refuses fractions: 1.5 is cast to 1, which
            // is not equal to 1.5.
            if (n < 0 || n > 9.0e15 || n != double(qint64(n)))
                return std::nullopt;
            counts[i] = qint64(n);
        }
        days.append({fields.at(0).toString(), counts[0], counts[1], counts[2], counts[3]});
    }
    return days;
}

/// "3 day(s)", in the sentences that report an import.
QString dayCount(qsizetype days)
{
    return QCoreApplication::translate("ImportCommand", "%n day(s)", nullptr, int(days));
}

/// vnStat's JSON: the file given, or what `vnstat --json d` prints.
std::optional<QByteArray> readVnstat(const QString& fromFile, QTextStream& err)
{
    // The path is empty when --from-file was not given; only then is vnstat run.
    if (!fromFile.isEmpty()) {
        QFile file(fromFile);
        if (!file.open(QIODevice::ReadOnly)) {
            //: %1: the file's path; %2: why.
            err << "korvane import-vnstat: "
                << QCoreApplication::translate("ImportCommand", "cannot read %1: %2").arg(fromFile, file.errorString())
                << Qt::endl;
            return std::nullopt;
        }
        return file.readAll();
    }
    QProcess vnstat;
    // The arguments go as a list, with no shell between, and the program is looked up in PATH.
    vnstat.start(QStringLiteral("vnstat"), {QStringLiteral("--json"), QStringLiteral("d")});
    if (!vnstat.waitForStarted()) {
        //: %1: why, as the system says it; vnstat and --from-file are typed as they stand.
        err << "korvane import-vnstat: "
            << QCoreApplication::translate("ImportCommand",
                                           "could not run vnstat (%1); is it installed? --from-file reads its JSON from a file")
                   .arg(vnstat.errorString())
            << Qt::endl;
        return std::nullopt;
    }
    // The order counts: the exit code means something only once the process has finished and did
    // not crash. After a timeout vnstat may still be running; the QProcess kills it when it is
    // destroyed on return.
    if (!vnstat.waitForFinished(kVnstatTimeoutMs) || vnstat.exitStatus() != QProcess::NormalExit ||
        vnstat.exitCode() != 0) {
        //: %1: what vnstat wrote about it; "vnstat --json d" is the command, typed as it stands.
        err << "korvane import-vnstat: "
            << QCoreApplication::translate("ImportCommand", "vnstat --json d failed: %1")
                   .arg(QString::fromLocal8Bit(vnstat.readAllStandardError()).trimmed())
            << Qt::endl;
        return std::nullopt;
    }
    return vnstat.readAllStandardOutput();
}

int run(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    const QCommandLineOption interfaceOption(
        QStringLiteral("interface"),
        QCoreApplication::translate("ImportCommand", "Import only this interface (may be given again)."),
        QStringLiteral("NAME"));
    const QCommandLineOption dryRunOption(
        QStringLiteral("dry-run"), QCoreApplication::translate("ImportCommand", "Say what would be imported; change nothing."));
    const QCommandLineOption fromFileOption(
        QStringLiteral("from-file"),
        //: 'vnstat --json d' is the command, typed as it stands.
        QCoreApplication::translate("ImportCommand", "Read the JSON of 'vnstat --json d' from this file."),
        QStringLiteral("PATH"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QCoreApplication::translate("CommandLine", "Show this help."));
    parser.addOptions({interfaceOption, dryRunOption, fromFileOption, helpOption});
    // Positional arguments are refused, so a path typed without --from-file is an error and is not
    // quietly ignored.
    if (!parser.parse(QStringList{QStringLiteral("korvane import-vnstat")} + arguments) ||
        !parser.positionalArguments().isEmpty()) {
        err << "korvane import-vnstat: "
            << (parser.errorText().isEmpty() ? QCoreApplication::translate("CommandLine", "unexpected argument")
                                             : parser.errorText())
            << '\n' << cli::tryHelp(QStringLiteral("korvane import-vnstat")) << Qt::endl;
        return kBadArguments;
    }
    if (parser.isSet(helpOption)) {
        out << QCoreApplication::translate("CommandLine", "Usage: %1")
                   .arg(QStringLiteral("korvane import-vnstat [--interface NAME]... [--dry-run] [--from-file PATH]"))
            << "\n\n"
            << QCoreApplication::translate("ImportCommand",
                                           "Adds vnStat's daily history to Korvane's: each interface's days count as "
                                           "mobile data (a\nmobile-broadband interface) or Wi-Fi & Ethernet, and only "
                                           "days before Korvane's own first\nday are added (Korvane's own days win).")
            << "\n\n"
            << "  --interface NAME   " << interfaceOption.description() << "\n"
            << "  --dry-run          " << dryRunOption.description() << "\n"
            << "  --from-file PATH   " << fromFileOption.description() << "\n";
        return 0;
    }

    // Done before the lock is taken: vnstat may need up to 60 seconds, and the data directory
    // should not be locked meanwhile. On failure readVnstat has already written the reason, so
    // only the exit code is left to give.
    const std::optional<QByteArray> json = readVnstat(parser.value(fromFileOption), err);
    if (!json)
        return kFailed;
    VnstatDays vnstat;
    try {
        vnstat = VnstatDays::parse(*json);
    } catch (const std::exception& error) {
        //: %1: what is wrong with vnStat's JSON.
        err << "korvane import-vnstat: "
            << QCoreApplication::translate("ImportCommand", "%1; nothing was imported.").arg(QString::fromUtf8(error.what()))
            << Qt::endl;
        return kFailed;
    }
    const QStringList wanted = parser.values(interfaceOption);
    // The names can only be checked once the JSON is parsed. One unknown name stops the whole
    // import, even if the others exist, and the message lists the names that can be used.
    for (const QString& name : wanted) {
        if (!vnstat.interfaces.contains(name)) {
            //: %1: the interface asked for; %2: vnStat's interfaces ("eth0, wlan0").
            err << "korvane import-vnstat: "
                << QCoreApplication::translate("ImportCommand", "vnStat has no interface %1 (it has: %2)")
                       .arg(name, vnstat.interfaces.join(QStringLiteral(", ")))
                << Qt::endl;
            return kBadArguments;
        }
    }

    const QString dataDir = desktopDataDir();
    const QString path = QDir(dataDir).filePath(QString::fromLatin1(DesktopUsageStore::kFileName));
    // Declared at function level because it has to hold the lock until after the save below. A dry
    // run takes it too.
    SingleInstance probe(dataDir);
    // Decides the rest of the run: true means this process may write the usage file, false means
    // the days go to the running Korvane.
    const bool alone = probe.acquire();
    // Alone, the lock stays held to the end: no Korvane starts and writes the file meanwhile. With
    // Korvane running, the file on disk tells its first day for the plan, and the running Korvane
    // decides again against its own.
    DesktopUsageStore store(path, DesktopUsageStore::OnDamage::leaveAlone);
    // Damage matters here only when this process would write the file. Otherwise the running
    // Korvane applies the days to its own data and this copy is not saved.
    if (alone && !store.loadError().isEmpty()) {
        //: %1: the file's path; %2: what is wrong with it.
        err << "korvane import-vnstat: "
            << QCoreApplication::translate("ImportCommand",
                                           "the usage file %1 is damaged (%2); it was left as it is and nothing was imported.")
                   .arg(path, store.loadError())
            << Qt::endl;
        return kFailed;
    }
    // An interface given twice counts once. Without --interface the plan gets an empty set, not a
    // list of the names in the JSON.
    const QSet<QString> interfaces(wanted.cbegin(), wanted.cend());
    // The plan is made from the parsed JSON, the interfaces wanted, a test that tells mobile
    // interfaces from the others, and the first day in the usage file. It only computes: nothing
    // is stored until the days are added below.
    const VnstatImport plan = VnstatImport::plan(vnstat, interfaces,
                                                 [](const QString& name) { return isMobileBroadbandInterface(name); },
                                                 store.firstDay());
    qint64 bytes = 0;
    // The counts come from outside, so the sum saturates where a plain addition could overflow a
    // qint64. It is used only in the dry run's message.
    for (const DailyUsage& day : plan.days)
        bytes = saturatingAdd(bytes, day.total());
    // Returns before anything is added or sent. The figures rest on the file on disk, so a running
    // Korvane, which decides by its own first day, may end up taking fewer days.
    if (parser.isSet(dryRunOption)) {
        //: %1: the days to import ("3 day(s)"); %2: their data; %3: the version of vnStat's JSON (1 or 2);
        //: %4: the days left out ("2 day(s)").
        out << QCoreApplication::translate("ImportCommand", "Would import %1 (%2) from vnStat's JSON version %3; %4 "
                                                            "skipped: Korvane counted them itself.")
                   .arg(dayCount(plan.days.size()), formatBytes(double(bytes)), QString::number(vnstat.jsonVersion),
                        dayCount(plan.skippedDays))
            << '\n';
        out.flush();
        return 0;
    }

    // Filled by one of the two branches below, from the store or from the answer, so that a single
    // report serves both.
    DesktopUsageStore::Added added;
    QString saveError;
    if (alone) {
        // Changes only the store in memory; the file changes with the save. If that fails, the
        // process ends and the added days go with it, which is why the message can say that
        // nothing was imported.
        added = store.addEarlierDays(plan.days);
        // The command has no event loop of its own running, so waitFor runs one until the save is
        // done.
        const WriteResult saved = QCoro::waitFor(store.save());
        if (!saved) {
            //: %1: the file's path; %2: why.
            err << "korvane import-vnstat: "
                << QCoreApplication::translate("ImportCommand", "could not save %1: %2; nothing was imported.")
                       .arg(path, saved.error)
                << Qt::endl;
            return kFailed;
        }
    } else {
        const auto answer = SingleInstance::send(
            dataDir, {{QStringLiteral("request"), kImportRequest}, {QStringLiteral("days"), daysJson(plan.days)}}, 30'000);
        // Without an answer it is not known whether the days were taken, so the message does not
        // claim that nothing was imported and points to a dry run instead.
        if (!answer) {
            //: 'korvane import-vnstat --dry-run' is typed as it stands.
            err << "korvane import-vnstat: "
                << QCoreApplication::translate("ImportCommand", "the running Korvane did not answer; 'korvane "
                                                                "import-vnstat --dry-run' shows what is still to import.")
                << Qt::endl;
            return kFailed;
        }
        // Here the refusal is certain: the handler answers with ok false before it passes any day
        // to its meter. A missing "ok" counts as a refusal too.
        if (!answer->value(QStringLiteral("ok")).toBool()) {
            //: %1: why, as the running Korvane says it.
            err << "korvane import-vnstat: "
                << QCoreApplication::translate("ImportCommand",
                                               "the running Korvane did not take the import (%1); nothing was imported.")
                       .arg(answer->value(QStringLiteral("error")).toString())
                << Qt::endl;
            return kFailed;
        }
        // From here on the running Korvane's figures count, not the plan's. A field missing from
        // the answer reads as 0, or as an empty text for saveError.
        added.days = answer->value(QStringLiteral("added")).toInt();
        added.bytes = qint64(answer->value(QStringLiteral("bytes")).toDouble());
        // Days refused on top of those the plan had already left out; the report adds the two. If
        // the plan skipped 2 and the running Korvane 1 more, it says "3 day(s)".
        added.skipped = answer->value(QStringLiteral("skipped")).toInt();
        saveError = answer->value(QStringLiteral("saveError")).toString();
    }
    //: %1: the days imported ("3 day(s)"); %2: their data; %3: the days left out ("2 day(s)").
    out << QCoreApplication::translate("ImportCommand",
                                       "Imported %1 (%2) from vnStat; %3 skipped: Korvane counted them itself.")
               .arg(dayCount(added.days), formatBytes(double(added.bytes)), dayCount(plan.skippedDays + added.skipped))
        << '\n';
    // Flushed before the note below, so that on a terminal the result comes first and the note
    // about saving after it.
    out.flush();
    // Set only by the branch that asked the running Korvane. The days are in its memory although
    // the file is not written yet, so this is a note and the exit code stays 0.
    if (!saveError.isEmpty())
        //: %1: why; "them" are the days imported.
        err << "korvane import-vnstat: "
            << QCoreApplication::translate("ImportCommand",
                                           "Korvane could not save them yet (%1); it keeps them and saves them with its "
                                           "next save.")
                   .arg(saveError)
            << Qt::endl;
    return 0;
}

} // namespace

CliCommand importVnstatCommand()
{
    return {QStringLiteral("import-vnstat"),
            QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "Add vnStat's daily history from before Korvane's first "
                                                               "day (--dry-run, --from-file).")),
            run};
}

// Registers the receiving end of the import in the window process. The handler keeps a reference
// to the meter, so the meter must live as long as requests can arrive. It is a coroutine because
// the import waits for a save, and the event loop has to keep running meanwhile.
void serveImportRequests(SingleInstance& instance, DesktopMeter& meter)
{
    // The request is taken by value: the coroutine keeps its own copy, which stays valid when it
    // is suspended, where a reference might not.
    instance.handleAsync(kImportRequest, [&meter](QJsonObject request) -> QCoro::Task<QJsonObject> {
        // The days come from another process, so they are checked in full before the meter sees
        // them. One bad entry refuses the whole request, and no part of it is imported.
        const std::optional<QList<DailyUsage>> days = daysOf(request.value(QStringLiteral("days")));
        if (!days)
            co_return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("bad days")}};
        // The list stays in the coroutine's frame until the import has finished, so the meter can
        // go on reading it across the wait.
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
