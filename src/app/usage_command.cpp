#include "app/usage_command.h"

#include "core/app_dirs.h"
#include "core/format.h"
#include "core/preferences_store.h"
#include "core/saturating.h"
#include "desktop/network_usage_store.h"
#include "desktop/usage_store.h"
#include "features/budget/data_budget.h"

#include <QCommandLineParser>
#include <QDir>
#include <QHash>
#include <QTextStream>
#include <QtMath>

#include <nlohmann/json.hpp>

#include <algorithm>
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

QString countsName(budget::Counts counts)
{
    return counts == budget::Counts::mobile ? QStringLiteral("mobile") : QStringLiteral("all");
}

/// The current cycle's use against the budget: "korvane usage --cycle".
int printCycle(const DesktopUsageStore& store, const QDate& today, bool json, QTextStream& out, QTextStream& err)
{
    const PreferencesStore preferences(desktopDataDir());
    const budget::StoredBudget stored = budget::readBudget(preferences);
    if (!stored.budget) {
        err << "korvane usage: "
            << (stored.problem.isEmpty() ? QStringLiteral("no data budget is set (Settings, Data budget)")
                                         : QStringLiteral("the data budget is unusable: ") + stored.problem)
            << Qt::endl;
        return kNoBudget;
    }
    const budget::DataBudget& plan = *stored.budget;
    const budget::Cycle cycle = budget::cycleContaining(today, plan.reset);
    qint64 used = 0;
    for (const DailyUsage& day : store.range(dayKey(cycle.first), dayKey(cycle.last))) {
        used = saturatingAdd(used, budget::countedBytes(day, plan.counts));
    }
    const double percent = 100.0 * double(used) / double(plan.allowance);
    if (json) {
        const nlohmann::ordered_json document{{"first", dayKey(cycle.first).toStdString()},
                                              {"last", dayKey(cycle.last).toStdString()},
                                              {"daysLeft", cycle.daysLeft(today)},
                                              {"counts", countsName(plan.counts).toStdString()},
                                              {"allowance", plan.allowance},
                                              {"used", used},
                                              {"percent", percent}};
        out << QString::fromStdString(document.dump(2)) << Qt::endl;
        return 0;
    }
    out << QStringLiteral("Data budget cycle %1 to %2, %3 day(s) left\n")
               .arg(dayKey(cycle.first), dayKey(cycle.last))
               .arg(cycle.daysLeft(today));
    out << QStringLiteral("Used %1 of %2 (%3 %), %4\n")
               .arg(formatBytes(double(used)), formatBytes(double(plan.allowance)))
               .arg(qFloor(percent))
               .arg(plan.counts == budget::Counts::mobile ? QStringLiteral("mobile data only")
                                                          : QStringLiteral("all traffic"));
    out.flush();
    return 0;
}

/// The period's traffic by network, largest first: "korvane usage --networks".
int printNetworks(const QDate& from, const QDate& to, bool json, QTextStream& out, QTextStream& err)
{
    const QString path = QDir(desktopDataDir()).filePath(QString::fromLatin1(NetworkUsageStore::kFileName));
    const NetworkUsageStore store(path, NetworkUsageStore::OnDamage::leaveAlone);
    if (!store.loadError().isEmpty()) {
        err << "korvane usage: the file of usage by network " << path << " is damaged (" << store.loadError()
            << "); it was left as it is." << Qt::endl;
        return kDamagedFile;
    }
    struct NetworkTotal {
        KnownNetwork network;
        qint64 rx = 0;
        qint64 tx = 0;
        qint64 total() const { return saturatingAdd(rx, tx); }
    };
    std::vector<NetworkTotal> totals;
    QHash<QString, size_t> position;
    qint64 rx = 0;
    qint64 tx = 0;
    for (const NetworkDayUsage& usage : store.range(dayKey(from), dayKey(to))) {
        auto found = position.constFind(usage.network);
        if (found == position.cend()) {
            found = position.insert(usage.network, totals.size());
            totals.push_back({store.network(usage.network).value_or(KnownNetwork{usage.network})});
        }
        NetworkTotal& total = totals[*found];
        total.rx = saturatingAdd(total.rx, usage.rx);
        total.tx = saturatingAdd(total.tx, usage.tx);
        rx = saturatingAdd(rx, usage.rx);
        tx = saturatingAdd(tx, usage.tx);
    }
    std::stable_sort(totals.begin(), totals.end(),
                     [](const NetworkTotal& a, const NetworkTotal& b) { return a.total() > b.total(); });
    const qint64 all = saturatingAdd(rx, tx);

    if (json) {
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
        return network.name.isEmpty() ? QStringLiteral("(no name)") : network.name;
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
    out << QStringLiteral("Data used by network from %1 to %2\n\n").arg(dayKey(from), dayKey(to));
    out << (QStringLiteral("%1").arg(QStringLiteral("Network"), -int(width)) + QStringLiteral("%1").arg(QStringLiteral("Type"), -10) +
            QStringLiteral("%1").arg(QStringLiteral("received"), -11) + QStringLiteral("%1").arg(QStringLiteral("sent"), -11) +
            QStringLiteral("share"))
        << '\n';
    for (const NetworkTotal& total : totals) {
        const QString share = all > 0 ? QStringLiteral("%1 %").arg(qRound(100.0 * double(total.total()) / double(all)))
                                      : QString();
        out << line(nameOf(total.network), total.network.type, total.rx, total.tx, share) << '\n';
    }
    if (totals.empty())
        out << "(no data used on these days)\n";
    out << line(QStringLiteral("Total"), QString(), rx, tx, QString()) << Qt::endl;
    return 0;
}

int run(const QStringList& arguments, const Clock& clock)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Show the data used each day."));
    const QCommandLineOption fromOption(QStringLiteral("from"),
                                        QStringLiteral("First day (default: 6 days before --to)."),
                                        QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption toOption(QStringLiteral("to"), QStringLiteral("Last day (default: today)."),
                                      QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Print JSON with byte counts."));
    const QCommandLineOption cycleOption(QStringLiteral("cycle"),
                                         QStringLiteral("The data budget's current cycle: used against the allowance."));
    const QCommandLineOption networksOption(QStringLiteral("networks"),
                                            QStringLiteral("The data used over each network, largest first."));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help."));
    parser.addOptions({fromOption, toOption, jsonOption, cycleOption, networksOption, helpOption});
    if (!parser.parse(QStringList{QStringLiteral("korvane usage")} + arguments)) {
        err << "korvane usage: " << parser.errorText() << "\nTry 'korvane usage --help'." << Qt::endl;
        return kBadArguments;
    }
    if (parser.isSet(helpOption)) {
        out << "Usage: korvane usage [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--networks] [--json]\n"
            << "       korvane usage --cycle [--json]\n\n"
            << parser.applicationDescription() << "\n\nOptions:\n"
            << "  --from YYYY-MM-DD   " << fromOption.description() << "\n"
            << "  --to YYYY-MM-DD     " << toOption.description() << "\n"
            << "  --json              " << jsonOption.description() << "\n"
            << "  --cycle             " << cycleOption.description() << "\n"
            << "  --networks          " << networksOption.description() << "\n";
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << "korvane usage: unexpected argument " << parser.positionalArguments().constFirst() << Qt::endl;
        return kBadArguments;
    }

    if (parser.isSet(cycleOption) && (parser.isSet(fromOption) || parser.isSet(toOption) || parser.isSet(networksOption))) {
        err << "korvane usage: --cycle takes no --from, --to or --networks" << Qt::endl;
        return kBadArguments;
    }

    std::optional<QDate> to = clock().date();
    if (parser.isSet(toOption) && !(to = parseDay(parser.value(toOption)))) {
        err << "korvane usage: --to " << parser.value(toOption) << " is not a date like 2026-03-15" << Qt::endl;
        return kBadArguments;
    }
    // No stored day comes before 1 January of year 1: the default week starts there at the earliest.
    std::optional<QDate> from = std::max(to->addDays(-6), QDate(1, 1, 1));
    if (parser.isSet(fromOption) && !(from = parseDay(parser.value(fromOption)))) {
        err << "korvane usage: --from " << parser.value(fromOption) << " is not a date like 2026-03-15" << Qt::endl;
        return kBadArguments;
    }
    if (*from > *to) {
        err << "korvane usage: --from " << dayKey(*from) << " is after --to " << dayKey(*to) << Qt::endl;
        return kBadArguments;
    }

    if (parser.isSet(networksOption))
        return printNetworks(*from, *to, parser.isSet(jsonOption), out, err);

    const QString path = QDir(desktopDataDir()).filePath(QString::fromLatin1(DesktopUsageStore::kFileName));
    const DesktopUsageStore store(path, DesktopUsageStore::OnDamage::leaveAlone);
    if (!store.loadError().isEmpty()) {
        err << "korvane usage: the usage file " << path << " is damaged (" << store.loadError()
            << "); it was left as it is." << Qt::endl;
        return kDamagedFile;
    }

    if (parser.isSet(cycleOption))
        return printCycle(store, clock().date(), parser.isSet(jsonOption), out, err);

    const QList<DailyUsage> days = store.range(dayKey(*from), dayKey(*to));
    DailyUsage total;
    for (const DailyUsage& day : days) {
        total.wifiRx = saturatingAdd(total.wifiRx, day.wifiRx);
        total.wifiTx = saturatingAdd(total.wifiTx, day.wifiTx);
        total.mobileRx = saturatingAdd(total.mobileRx, day.mobileRx);
        total.mobileTx = saturatingAdd(total.mobileTx, day.mobileTx);
    }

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

    out << QStringLiteral("Data used from %1 to %2\n\n").arg(dayKey(*from), dayKey(*to));
    out << QStringLiteral("%1%2%3\n")
               .arg(QString(), -12)
               .arg(QStringLiteral("Wi\u2011Fi & Ethernet"), -22)
               .arg(QStringLiteral("Mobile"));
    out << QStringLiteral("%1%2%3%4%5\n")
               .arg(QStringLiteral("Day"), -12)
               .arg(QStringLiteral("received"), -11)
               .arg(QStringLiteral("sent"), -11)
               .arg(QStringLiteral("received"), -11)
               .arg(QStringLiteral("sent"));
    for (const DailyUsage& day : days)
        out << row(day.day, day).trimmed() << '\n';
    if (days.isEmpty())
        out << "(no data used on these days)\n";
    out << row(QStringLiteral("Total"), total).trimmed() << Qt::endl;
    return 0;
}

} // namespace

CliCommand usageCommand(Clock clock)
{
    return {QStringLiteral("usage"), QStringLiteral("Show the data used each day (--from, --to, --networks, --json)."),
            [clock = std::move(clock)](const QStringList& arguments) {
                return run(arguments, clock);
            }};
}
