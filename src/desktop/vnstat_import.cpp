#include "desktop/vnstat_import.h"

#include "core/format.h"
#include "core/saturating.h"

#include <QCoreApplication>
#include <QFile>

#include <nlohmann/json.hpp>

#include <limits>
#include <map>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

// What is wrong is told to the person importing (the command prints it), so it is in the
// language shown; a place ("interface eth0 on 2025-01-05") names what the file holds.
[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

const Json& member(const Json& object, const char* key, const QString& where)
{
    if (!object.is_object())
        //: An error in vnStat's JSON: %1 is the place in it ("interface eth0")
        fail(QCoreApplication::translate("VnstatImport", "%1 is not an object").arg(where));
    const auto found = object.find(key);
    if (found == object.end())
        //: An error in vnStat's JSON: %1 is the place in it ("interface eth0"), %2 a member's name ("traffic")
        fail(QCoreApplication::translate("VnstatImport", "%1 has no \"%2\"").arg(where, QLatin1String(key)));
    return *found;
}

qint64 count(const Json& day, const char* key, qint64 unit, const QString& where)
{
    const Json& value = member(day, key, where);
    if (!value.is_number_integer() || value.get<qint64>() < 0)
        //: An error in vnStat's JSON: %1 is the place in it ("interface eth0 on 2025-01-05"), %2 "rx" or "tx"
        fail(QCoreApplication::translate("VnstatImport", "%1: \"%2\" is not a count of bytes")
                 .arg(where, QLatin1String(key)));
    const qint64 n = value.get<qint64>();
    if (n > std::numeric_limits<qint64>::max() / unit)
        //: An error in vnStat's JSON: %1 is the place in it ("interface eth0 on 2025-01-05"), %2 "rx" or "tx"
        fail(QCoreApplication::translate("VnstatImport", "%1: \"%2\" is out of range").arg(where, QLatin1String(key)));
    return n * unit;
}

QString dayOf(const Json& day, const QString& interface)
{
    //: A place in vnStat's JSON: %1 is an interface's name
    const QString where = QCoreApplication::translate("VnstatImport", "interface %1").arg(interface);
    const Json& date = member(day, "date", where);
    const auto part = [&](const char* key) {
        //: A place in vnStat's JSON: the date of a day of the interface named %1
        const Json& value =
            member(date, key, QCoreApplication::translate("VnstatImport", "interface %1 date").arg(interface));
        if (!value.is_number_integer())
            //: An error in vnStat's JSON: %1 is an interface's name, %2 "year", "month" or "day"
            fail(QCoreApplication::translate("VnstatImport", "interface %1: the date's \"%2\" is not a number")
                     .arg(interface, QLatin1String(key)));
        return value.get<qint64>();
    };
    const qint64 year = part("year"), month = part("month"), dayOfMonth = part("day");
    const QDate parsed = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && dayOfMonth >= 1 && dayOfMonth <= 31
                             ? QDate(int(year), int(month), int(dayOfMonth))
                             : QDate();
    if (!parsed.isValid())
        //: An error in vnStat's JSON: %1 is an interface's name, %2 the date as the file gives it (year-month-day)
        fail(QCoreApplication::translate("VnstatImport", "interface %1: the date %2 does not exist")
                 .arg(interface, QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(dayOfMonth)));
    return dayKey(parsed);
}

} // namespace

VnstatDays VnstatDays::parse(const QByteArray& json)
{
    const Json document = Json::parse(json.constBegin(), json.constEnd(), nullptr, false);
    if (document.is_discarded())
        fail(QCoreApplication::translate("VnstatImport", "this is not JSON (is it the output of 'vnstat --json d'?)"));
    //: A place in the file being imported: the JSON vnStat printed, as a whole
    const QString whole = QCoreApplication::translate("VnstatImport", "vnStat's JSON");
    const Json& version = member(document, "jsonversion", whole);
    const std::string versionText = version.is_string() ? version.get<std::string>()
                                    : version.is_number_integer() ? std::to_string(version.get<qint64>())
                                                                  : std::string("?");
    VnstatDays result;
    if (versionText == "1")
        result.jsonVersion = 1;
    else if (versionText == "2")
        result.jsonVersion = 2;
    else
        //: %1 is the version number the file gives
        fail(QCoreApplication::translate("VnstatImport", "vnStat's JSON version %1 is not one Korvane knows (1 or 2)")
                 .arg(QString::fromStdString(versionText)));
    const bool v1 = result.jsonVersion == 1;
    const qint64 unit = v1 ? 1024 : 1; // version 1 counts KiB

    const Json& interfaces = member(document, "interfaces", whole);
    if (!interfaces.is_array())
        fail(QCoreApplication::translate("VnstatImport", "\"interfaces\" is not a list"));
    for (const Json& interface : interfaces) {
        //: A place in vnStat's JSON: one of its interfaces, not named yet
        const Json& nameValue =
            member(interface, v1 ? "id" : "name", QCoreApplication::translate("VnstatImport", "an interface"));
        if (!nameValue.is_string() || nameValue.get<std::string>().empty())
            fail(QCoreApplication::translate("VnstatImport", "an interface has no name"));
        const QString name = QString::fromStdString(nameValue.get<std::string>());
        if (result.interfaces.contains(name))
            //: An error in vnStat's JSON: %1 is an interface's name
            fail(QCoreApplication::translate("VnstatImport", "interface %1 is listed twice").arg(name));
        result.interfaces << name;
        //: A place in vnStat's JSON: %1 is an interface's name
        const QString where = QCoreApplication::translate("VnstatImport", "interface %1").arg(name);
        //: A place in vnStat's JSON: the traffic of the interface named %1
        const QString traffic = QCoreApplication::translate("VnstatImport", "interface %1 traffic").arg(name);
        const Json& days = member(member(interface, "traffic", where), v1 ? "days" : "day", traffic);
        if (!days.is_array())
            //: An error in vnStat's JSON: %1 is an interface's name
            fail(QCoreApplication::translate("VnstatImport", "interface %1: its days are not a list").arg(name));
        for (const Json& day : days) {
            const QString key = dayOf(day, name);
            //: A place in vnStat's JSON: %1 is an interface's name, %2 a day (year-month-day)
            const QString dayWhere = QCoreApplication::translate("VnstatImport", "interface %1 on %2").arg(name, key);
            result.days.append({name, key, count(day, "rx", unit, dayWhere), count(day, "tx", unit, dayWhere)});
        }
    }
    return result;
}

VnstatImport VnstatImport::plan(const VnstatDays& vnstat, const QSet<QString>& interfaces,
                                const std::function<bool(const QString&)>& isMobile, const QString& firstOwnDay)
{
    std::map<QString, DailyUsage> byDay;
    QSet<QString> skipped;
    QHash<QString, bool> mobile;
    for (const VnstatDays::Day& day : vnstat.days) {
        if (!interfaces.isEmpty() && !interfaces.contains(day.interface))
            continue;
        if (!firstOwnDay.isEmpty() && day.day >= firstOwnDay) {
            skipped.insert(day.day);
            continue;
        }
        const auto known = mobile.constFind(day.interface);
        const bool onMobile = known != mobile.constEnd() ? *known : *mobile.insert(day.interface, isMobile(day.interface));
        DailyUsage& usage = byDay[day.day];
        usage.day = day.day;
        qint64& rx = onMobile ? usage.mobileRx : usage.wifiRx;
        qint64& tx = onMobile ? usage.mobileTx : usage.wifiTx;
        rx = saturatingAdd(rx, day.rx);
        tx = saturatingAdd(tx, day.tx);
    }
    VnstatImport result;
    for (const auto& [key, usage] : byDay) {
        if (usage.total() > 0)
            result.days.append(usage);
    }
    result.skippedDays = int(skipped.size());
    return result;
}

bool isMobileBroadbandInterface(const QString& name, const QString& sysfsDir)
{
    if (name.startsWith(u"ww"))
        return true;
    QFile uevent(sysfsDir + u'/' + name + QStringLiteral("/uevent"));
    return !name.contains(u'/') && uevent.open(QIODevice::ReadOnly) && uevent.readAll().contains("DEVTYPE=wwan");
}
