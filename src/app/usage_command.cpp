#include "app/usage_command.h"

#include "core/app_dirs.h"
#include "core/format.h"
#include "desktop/usage_store.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <nlohmann/json.hpp>

namespace {

constexpr int kBadArguments = 2;
constexpr int kDamagedFile = 1;

std::optional<QDate> parseDay(const QString& text)
{
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid() || text.size() != 10)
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
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help."));
    parser.addOptions({fromOption, toOption, jsonOption, helpOption});
    if (!parser.parse(QStringList{QStringLiteral("korvane usage")} + arguments)) {
        err << "korvane usage: " << parser.errorText() << "\nTry 'korvane usage --help'." << Qt::endl;
        return kBadArguments;
    }
    if (parser.isSet(helpOption)) {
        out << "Usage: korvane usage [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--json]\n\n"
            << parser.applicationDescription() << "\n\nOptions:\n"
            << "  --from YYYY-MM-DD   " << fromOption.description() << "\n"
            << "  --to YYYY-MM-DD     " << toOption.description() << "\n"
            << "  --json              " << jsonOption.description() << "\n";
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << "korvane usage: unexpected argument " << parser.positionalArguments().constFirst() << Qt::endl;
        return kBadArguments;
    }

    std::optional<QDate> to = clock().date();
    if (parser.isSet(toOption) && !(to = parseDay(parser.value(toOption)))) {
        err << "korvane usage: --to " << parser.value(toOption) << " is not a date like 2026-03-15" << Qt::endl;
        return kBadArguments;
    }
    std::optional<QDate> from = to->addDays(-6);
    if (parser.isSet(fromOption) && !(from = parseDay(parser.value(fromOption)))) {
        err << "korvane usage: --from " << parser.value(fromOption) << " is not a date like 2026-03-15" << Qt::endl;
        return kBadArguments;
    }
    if (*from > *to) {
        err << "korvane usage: --from " << dayKey(*from) << " is after --to " << dayKey(*to) << Qt::endl;
        return kBadArguments;
    }

    const QString path = QDir(desktopDataDir()).filePath(QString::fromLatin1(DesktopUsageStore::kFileName));
    const DesktopUsageStore store(path, DesktopUsageStore::OnDamage::leaveAlone);
    if (!store.loadError().isEmpty()) {
        err << "korvane usage: the usage file " << path << " is damaged (" << store.loadError()
            << "); it was left as it is." << Qt::endl;
        return kDamagedFile;
    }

    const QList<DailyUsage> days = store.range(dayKey(*from), dayKey(*to));
    DailyUsage total;
    for (const DailyUsage& day : days) {
        total.wifiRx += day.wifiRx;
        total.wifiTx += day.wifiTx;
        total.mobileRx += day.mobileRx;
        total.mobileTx += day.mobileTx;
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
    return {QStringLiteral("usage"), QStringLiteral("Show the data used each day (--from, --to, --json)."),
            [clock = std::move(clock)](const QStringList& arguments) {
                return run(arguments, clock);
            }};
}
