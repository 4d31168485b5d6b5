#include "cli/usage_command.h"

#include "cli/console.h"
#include "core/app_dirs.h"
#include "core/csv.h"
#include "core/format.h"
#include "core/preferences_store.h"
#include "core/saturating.h"
#include "desktop/network_choices.h"
#include "desktop/network_usage_store.h"
#include "desktop/usage_export.h"
#include "desktop/usage_store.h"
#include "features/budget/data_budget.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTextStream>
#include <QtMath>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kBadArguments = 2;
constexpr int kDamagedFile = 1;
constexpr int kNoBudget = 1;

std::optional<QDate> parseDay(const QString& text)
{
    const QDate day = dayFromKey(text);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

nlohmann::ordered_json countersJson(const DailyUsage& usage)
{
    return {
        {"wifiRx", usage.wifiRx}, {"wifiTx", usage.wifiTx}, {"mobileRx", usage.mobileRx}, {"mobileTx", usage.mobileTx}};
}

QString row(const QString& day, const DailyUsage& usage)
{
    auto cell = [](qint64 bytes) {
        return QStringLiteral("%1").arg(formatBytes(double(bytes)), -11);
    };
    return QStringLiteral("%1").arg(day, -12) + cell(usage.wifiRx) + cell(usage.wifiTx) + cell(usage.mobileRx) +
           cell(usage.mobileTx);
}

/// What a budget counts, as --json names it and as the text says it.
std::pair<QString, QString> countsNames(budget::Counts counts)
{
    switch (counts) {
    case budget::Counts::all:
        //: What a data budget counts, at the end of "Used 1.2 GB of 10 GB (12 %), all traffic".
        return {QStringLiteral("all"), QCoreApplication::translate("UsageCommand", "all traffic")};
    case budget::Counts::network:
        //: What a data budget counts, at the end of "Used 1.2 GB of 10 GB (12 %), one network's traffic".
        return {QStringLiteral("network"), QCoreApplication::translate("UsageCommand", "one network's traffic")};
    case budget::Counts::mobile:
        break;
    }
    //: What a data budget counts, at the end of "Used 1.2 GB of 10 GB (12 %), mobile data only".
    return {QStringLiteral("mobile"), QCoreApplication::translate("UsageCommand", "mobile data only")};
}

/// The file of usage by network as it is on disk (left alone when damaged).
struct NetworkFigures {
    std::unique_ptr<NetworkUsageStore> store;

    /// The days of the networks `ids` from `from` to `to`, each byte on the side it was counted on.
    QList<DailyUsage> days(const QSet<QString>& ids, const QDate& from, const QDate& to) const
    {
        return store->days(ids, dayKey(from), dayKey(to));
    }
};

/// `usage` tells the sides of a file by network from before they were kept, as Korvane does at
/// its next start (the file is left as it is).
std::optional<NetworkFigures> readNetworkFigures(const DesktopUsageStore& usage, QTextStream& err)
{
    const QString path = QDir(desktopDataDir()).filePath(QString::fromLatin1(NetworkUsageStore::kFileName));
    auto store = std::make_unique<NetworkUsageStore>(path, NetworkUsageStore::OnDamage::leaveAlone);
    if (!store->loadError().isEmpty()) {
        //: %1: the file's path; %2: what is wrong with it.
        err << "korvane usage: "
            << QCoreApplication::translate("UsageCommand",
                                           "the file of usage by network %1 is damaged (%2); it was left as it is.")
                   .arg(path, store->loadError())
            << Qt::endl;
        return std::nullopt;
    }
    assignLegacySides(*store, [&usage](const QString& day) { return usage.day(day); },
                      readMobileChoices(PreferencesStore(desktopDataDir())));
    return NetworkFigures{std::move(store)};
}

/// The networks `nameOrId` names: every one by that name (two connections may share one), or
/// the one with that id.
QSet<QString> networksNamed(const NetworkUsageStore& store, const QString& nameOrId)
{
    QSet<QString> ids;
    for (const KnownNetwork& network : store.networks()) {
        if (network.name == nameOrId || network.id == nameOrId)
            ids.insert(network.id);
    }
    return ids;
}

/// The current cycle's use against the budget: "korvane usage --cycle".
/// `days` gives the stored days of a range that the cycle counts: every network's, or those
/// `--network` chose; none when a budget of one network finds no file of usage by network.
using DaysOf = std::function<std::optional<QList<DailyUsage>>(const budget::DataBudget& plan, const QDate& from,
                                                               const QDate& to)>;

int printCycle(const DaysOf& daysOf, const QDate& today, bool json, QTextStream& out, QTextStream& err)
{
    const PreferencesStore preferences(desktopDataDir());
    const budget::StoredBudget stored = budget::readBudget(preferences);
    if (!stored.budget) {
        //: %1: what is wrong with the budget's settings.
        QString why = QCoreApplication::translate("UsageCommand", "the data budget is unusable: %1").arg(stored.problem);
        if (stored.problem.isEmpty())
            //: "Settings, Data budget": where the budget is set in the window (the page, then its
            //: section), with the names they have there.
            why = QCoreApplication::translate("UsageCommand", "no data budget is set (Settings, Data budget)");
        err << "korvane usage: " << why << Qt::endl;
        return kNoBudget;
    }
    const budget::DataBudget& plan = *stored.budget;
    const budget::Cycle cycle = budget::cycleContaining(today, plan.reset);
    const std::optional<QList<DailyUsage>> days = daysOf(plan, cycle.first, cycle.last);
    if (!days)
        return kDamagedFile;
    const qint64 used = budget::countedBytes(*days, plan.counts);
    const double percent = 100.0 * double(used) / double(plan.allowance);
    if (json) {
        const nlohmann::ordered_json document{{"first", dayKey(cycle.first).toStdString()},
                                              {"last", dayKey(cycle.last).toStdString()},
                                              {"daysLeft", cycle.daysLeft(today)},
                                              {"counts", countsNames(plan.counts).first.toStdString()},
                                              {"network", plan.network.toStdString()},
                                              {"allowance", plan.allowance},
                                              {"used", used},
                                              {"percent", percent}};
        out << QString::fromStdString(document.dump(2)) << Qt::endl;
        return 0;
    }
    //: %1 and %2: the cycle's first and last days (2026-03-15).
    out << QCoreApplication::translate("UsageCommand", "Data budget cycle %1 to %2, %n day(s) left", nullptr,
                                       int(cycle.daysLeft(today)))
               .arg(dayKey(cycle.first), dayKey(cycle.last))
        << '\n';
    //: %1: the data used; %2: the allowance; %3: the share used, in whole percent; %4: what the
    //: budget counts ("all traffic").
    out << QCoreApplication::translate("UsageCommand", "Used %1 of %2 (%3 %), %4")
               .arg(formatBytes(double(used)), formatBytes(double(plan.allowance)))
               .arg(qFloor(percent))
               .arg(countsNames(plan.counts).second)
        << '\n';
    out.flush();
    return 0;
}

/// The period's traffic by network, largest first: "korvane usage --networks".
enum class Output { text, json, csv };

int printNetworks(const NetworkUsageStore& store, const std::optional<QSet<QString>>& only, const QDate& from,
                  const QDate& to, Output output, QTextStream& out)
{
    QList<NetworkTotal> totals = store.totals(dayKey(from), dayKey(to));
    if (only)
        totals.removeIf([&only](const NetworkTotal& total) { return !only->contains(total.network.id); });
    qint64 rx = 0;
    qint64 tx = 0;
    for (const NetworkTotal& total : totals) {
        rx = saturatingAdd(rx, total.rx);
        tx = saturatingAdd(tx, total.tx);
    }
    const qint64 all = saturatingAdd(rx, tx);

    if (output == Output::csv) {
        CsvWriter csv;
        csv.row({"network_id", "network_name", "network_type", "received_bytes", "sent_bytes"});
        for (const NetworkTotal& total : totals) {
            csv.row({CsvWriter::text(total.network.id), CsvWriter::text(total.network.name),
                     CsvWriter::text(total.network.type), CsvWriter::number(total.rx), CsvWriter::number(total.tx)});
        }
        out << csv.data();
        out.flush();
        return 0;
    }
    if (output == Output::json) {
        nlohmann::ordered_json document{{"from", dayKey(from).toStdString()}, {"to", dayKey(to).toStdString()}};
        document["networks"] = nlohmann::ordered_json::array();
        for (const NetworkTotal& total : totals) {
            document["networks"].push_back({{"id", total.network.id.toStdString()},
                                            {"name", total.network.name.toStdString()},
                                            {"type", total.network.type.toStdString()},
                                            {"rx", total.rx},
                                            {"tx", total.tx}});
        }
        document["total"] = {{"rx", rx}, {"tx", tx}};
        out << QString::fromStdString(document.dump(2)) << Qt::endl;
        return 0;
    }
    const auto nameOf = [](const KnownNetwork& network) {
        //: In the list of networks, for one without a name.
        return network.name.isEmpty() ? QCoreApplication::translate("UsageCommand", "(no name)") : network.name;
    };
    qsizetype width = 8;
    for (const NetworkTotal& total : totals)
        width = std::max(width, std::min<qsizetype>(nameOf(total.network).size(), 40) + 2);
    const auto line = [&](const QString& name, const QString& type, qint64 received, qint64 sent, const QString& share) {
        return (QStringLiteral("%1").arg(name.left(40), -int(width)) + QStringLiteral("%1").arg(type, -10) +
                QStringLiteral("%1").arg(formatBytes(double(received)), -11) +
                QStringLiteral("%1").arg(formatBytes(double(sent)), -11) + share)
            .trimmed();
    };
    //: %1 and %2: the first and last days (2026-03-15).
    out << QCoreApplication::translate("UsageCommand", "Data used by network from %1 to %2").arg(dayKey(from), dayKey(to))
        << "\n\n";
    //: Column headings of "korvane usage --networks": the network's name, its kind, the bytes
    //: received and sent, and its share of the period's traffic.
    out << (QStringLiteral("%1").arg(QCoreApplication::translate("UsageCommand", "Network"), -int(width)) +
            QStringLiteral("%1").arg(QCoreApplication::translate("UsageCommand", "Type"), -10) +
            QStringLiteral("%1").arg(QCoreApplication::translate("UsageCommand", "received"), -11) +
            QStringLiteral("%1").arg(QCoreApplication::translate("UsageCommand", "sent"), -11) +
            QCoreApplication::translate("UsageCommand", "share"))
        << '\n';
    for (const NetworkTotal& total : totals) {
        const QString share = all > 0 ? QStringLiteral("%1 %").arg(qRound(100.0 * double(total.total()) / double(all)))
                                      : QString();
        out << line(nameOf(total.network), total.network.type, total.rx, total.tx, share) << '\n';
    }
    if (totals.empty())
        out << QCoreApplication::translate("UsageCommand", "(no data used on these days)") << '\n';
    //: The last row of a table: the sums.
    out << line(QCoreApplication::translate("UsageCommand", "Total"), QString(), rx, tx, QString()) << Qt::endl;
    return 0;
}

int run(const QStringList& arguments, const Clock& clock)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("UsageCommand", "Show the data used each day."));
    const QCommandLineOption fromOption(QStringLiteral("from"),
                                        QCoreApplication::translate("UsageCommand",
                                                                    "First day (default: 6 days before --to)."),
                                        QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption toOption(QStringLiteral("to"),
                                      QCoreApplication::translate("UsageCommand", "Last day (default: today)."),
                                      QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QCoreApplication::translate("UsageCommand", "Print JSON with byte counts."));
    const QCommandLineOption csvOption(
        QStringLiteral("csv"),
        QCoreApplication::translate("UsageCommand", "Print CSV: a row per day and network, bytes as plain numbers."));
    const QCommandLineOption cycleOption(
        QStringLiteral("cycle"),
        QCoreApplication::translate("UsageCommand", "The data budget's current cycle: used against the allowance."));
    const QCommandLineOption networksOption(
        QStringLiteral("networks"),
        QCoreApplication::translate("UsageCommand", "The data used over each network, largest first."));
    const QCommandLineOption networkOption(
        QStringLiteral("network"),
        QCoreApplication::translate("UsageCommand",
                                    "Only the data used over this network (a name, or an id from --networks --json)."),
        QStringLiteral("NAME"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QCoreApplication::translate("CommandLine", "Show this help."));
    parser.addOptions({fromOption, toOption, jsonOption, csvOption, cycleOption, networksOption, networkOption, helpOption});
    if (!parser.parse(QStringList{QStringLiteral("korvane usage")} + arguments)) {
        err << "korvane usage: " << parser.errorText() << '\n' << cli::tryHelp(QStringLiteral("korvane usage"))
            << Qt::endl;
        return kBadArguments;
    }
    if (parser.isSet(helpOption)) {
        out << QCoreApplication::translate("CommandLine", "Usage: %1\n"
                                                          "       %2\n")
                   .arg(QStringLiteral("korvane usage [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--networks] [--network NAME] "
                                       "[--json|--csv]"),
                        QStringLiteral("korvane usage --cycle [--network NAME] [--json]"))
            << '\n'
            << parser.applicationDescription() << "\n\n"
            << QCoreApplication::translate("CommandLine", "Options:") << '\n'
            << "  --from YYYY-MM-DD   " << fromOption.description() << "\n"
            << "  --to YYYY-MM-DD     " << toOption.description() << "\n"
            << "  --json              " << jsonOption.description() << "\n"
            << "  --csv               " << csvOption.description() << "\n"
            << "  --cycle             " << cycleOption.description() << "\n"
            << "  --networks          " << networksOption.description() << "\n"
            << "  --network NAME      " << networkOption.description() << "\n";
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        //: %1: the argument given.
        err << "korvane usage: "
            << QCoreApplication::translate("UsageCommand", "unexpected argument %1")
                   .arg(parser.positionalArguments().constFirst())
            << Qt::endl;
        return kBadArguments;
    }

    if (parser.isSet(cycleOption) && (parser.isSet(fromOption) || parser.isSet(toOption) ||
                                      parser.isSet(networksOption) || parser.isSet(csvOption))) {
        err << "korvane usage: "
            << QCoreApplication::translate("UsageCommand", "--cycle takes no --from, --to, --networks or --csv")
            << Qt::endl;
        return kBadArguments;
    }
    if (parser.isSet(jsonOption) && parser.isSet(csvOption)) {
        err << "korvane usage: " << QCoreApplication::translate("CommandLine", "choose --json or --csv, not both")
            << Qt::endl;
        return kBadArguments;
    }
    const Output output = parser.isSet(csvOption)    ? Output::csv
                          : parser.isSet(jsonOption) ? Output::json
                                                     : Output::text;

    std::optional<QDate> to = clock().date();
    if (parser.isSet(toOption) && !(to = parseDay(parser.value(toOption)))) {
        //: %1: the day given; keep the example date as it is (the form to type).
        err << "korvane usage: "
            << QCoreApplication::translate("UsageCommand", "--to %1 is not a date like 2026-03-15").arg(parser.value(toOption))
            << Qt::endl;
        return kBadArguments;
    }
    // No stored day comes before 1 January of year 1: the default week starts there at the earliest.
    std::optional<QDate> from = std::max(to->addDays(-6), QDate(1, 1, 1));
    if (parser.isSet(fromOption) && !(from = parseDay(parser.value(fromOption)))) {
        //: %1: the day given; keep the example date as it is (the form to type).
        err << "korvane usage: "
            << QCoreApplication::translate("UsageCommand", "--from %1 is not a date like 2026-03-15")
                   .arg(parser.value(fromOption))
            << Qt::endl;
        return kBadArguments;
    }
    if (*from > *to) {
        err << "korvane usage: "
            << QCoreApplication::translate("UsageCommand", "--from %1 is after --to %2").arg(dayKey(*from), dayKey(*to))
            << Qt::endl;
        return kBadArguments;
    }

    const QString path = QDir(desktopDataDir()).filePath(QString::fromLatin1(DesktopUsageStore::kFileName));
    const DesktopUsageStore store(path, DesktopUsageStore::OnDamage::leaveAlone);
    // The file of usage by network, read when a view needs it.
    std::optional<NetworkFigures> networks;
    std::optional<QSet<QString>> chosen;
    const auto readNetworks = [&]() -> bool {
        if (!networks)
            networks = readNetworkFigures(store, err);
        return networks.has_value();
    };
    if (parser.isSet(networkOption)) {
        if (!readNetworks())
            return kDamagedFile;
        chosen = networksNamed(*networks->store, parser.value(networkOption));
        if (chosen->isEmpty()) {
            //: %1: the name given; 'korvane usage --networks' is typed as it stands.
            err << "korvane usage: "
                << QCoreApplication::translate("UsageCommand",
                                               "no network is called %1 ('korvane usage --networks' lists them)")
                       .arg(parser.value(networkOption))
                << Qt::endl;
            return kBadArguments;
        }
    }

    if (parser.isSet(networksOption)) {
        if (!readNetworks())
            return kDamagedFile;
        return printNetworks(*networks->store, chosen, *from, *to, output, out);
    }

    const auto usageFileDamaged = [&] {
        if (store.loadError().isEmpty())
            return false;
        //: %1: the file's path; %2: what is wrong with it.
        err << "korvane usage: "
            << QCoreApplication::translate("UsageCommand", "the usage file %1 is damaged (%2); it was left as it is.")
                   .arg(path, store.loadError())
            << Qt::endl;
        return true;
    };
    if (!chosen && !parser.isSet(cycleOption) && usageFileDamaged())
        return kDamagedFile;

    if (parser.isSet(cycleOption)) {
        const DaysOf daysOf = [&](const budget::DataBudget& plan, const QDate& first,
                                  const QDate& last) -> std::optional<QList<DailyUsage>> {
            if (chosen)
                return networks->days(*chosen, first, last);
            if (plan.counts != budget::Counts::network) {
                if (usageFileDamaged())
                    return std::nullopt;
                return store.range(dayKey(first), dayKey(last));
            }
            if (!readNetworks())
                return std::nullopt;
            return networks->days({plan.network}, first, last);
        };
        return printCycle(daysOf, clock().date(), parser.isSet(jsonOption), out, err);
    }

    if (output == Output::csv) {
        // Every network's rows with each day's rest, or only the chosen networks'.
        if (!readNetworks())
            return kDamagedFile;
        const QList<DailyUsage> totals = chosen ? QList<DailyUsage>() : store.range(dayKey(*from), dayKey(*to));
        out << usageCsv(usageByDayAndNetwork(totals, *networks->store, dayKey(*from), dayKey(*to), chosen));
        out.flush();
        return 0;
    }

    const QList<DailyUsage> days = chosen ? networks->days(*chosen, *from, *to) : store.range(dayKey(*from), dayKey(*to));
    const DailyUsage total = DailyUsage::sumOf(days);

    if (parser.isSet(jsonOption)) {
        nlohmann::ordered_json document{{"from", dayKey(*from).toStdString()}, {"to", dayKey(*to).toStdString()}};
        document["days"] = nlohmann::ordered_json::array();
        for (const DailyUsage& day : days) {
            nlohmann::ordered_json entry{{"day", day.day.toStdString()}};
            entry.update(countersJson(day));
            document["days"].push_back(std::move(entry));
        }
        document["total"] = countersJson(total);
        out << QString::fromStdString(document.dump(2)) << Qt::endl;
        return 0;
    }

    if (chosen)
        //: %1: the network's name; %2 and %3: the first and last days (2026-03-15).
        out << QCoreApplication::translate("UsageCommand", "Data used over %1 from %2 to %3")
                   .arg(parser.value(networkOption), dayKey(*from), dayKey(*to))
            << "\n\n";
    else
        //: %1 and %2: the first and last days (2026-03-15).
        out << QCoreApplication::translate("UsageCommand", "Data used from %1 to %2").arg(dayKey(*from), dayKey(*to))
            << "\n\n";
    //: The kinds of network the table's two pairs of columns count.
    out << QStringLiteral("%1%2%3\n")
               .arg(QString(), -12)
               .arg(QCoreApplication::translate("UsageCommand", "Wi‑Fi & Ethernet"), -22)
               .arg(QCoreApplication::translate("UsageCommand", "Mobile"));
    //: Column headings of "korvane usage": the day, then the bytes received and sent over each kind.
    out << QStringLiteral("%1%2%3%4%5\n")
               .arg(QCoreApplication::translate("UsageCommand", "Day"), -12)
               .arg(QCoreApplication::translate("UsageCommand", "received"), -11)
               .arg(QCoreApplication::translate("UsageCommand", "sent"), -11)
               .arg(QCoreApplication::translate("UsageCommand", "received"), -11)
               .arg(QCoreApplication::translate("UsageCommand", "sent"));
    for (const DailyUsage& day : days)
        out << row(day.day, day).trimmed() << '\n';
    if (days.isEmpty())
        out << QCoreApplication::translate("UsageCommand", "(no data used on these days)") << '\n';
    out << row(QCoreApplication::translate("UsageCommand", "Total"), total).trimmed() << Qt::endl;
    return 0;
}

} // namespace

CliCommand usageCommand(Clock clock)
{
    return {QStringLiteral("usage"),
            QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "Show the data used each day (--from, --to, --networks, "
                                                               "--network, --json, --csv).")),
            [clock = std::move(clock)](const QStringList& arguments) {
                return run(arguments, clock);
            }};
}
