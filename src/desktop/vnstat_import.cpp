#include "desktop/vnstat_import.h"

#include "core/format.h"
#include "core/saturating.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <limits>
#include <map>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

const Json& member(const Json& object, const char* key, const std::string& where)
{
    if (!object.is_object())
        fail(where + " is not an object");
    const auto found = object.find(key);
    if (found == object.end())
        fail(where + " has no \"" + key + "\"");
    return *found;
}

qint64 count(const Json& day, const char* key, qint64 unit, const std::string& where)
{
    const Json& value = member(day, key, where);
    if (!value.is_number_integer() || value.get<qint64>() < 0)
        fail(where + ": \"" + key + "\" is not a count of bytes");
    const qint64 n = value.get<qint64>();
    if (n > std::numeric_limits<qint64>::max() / unit)
        fail(where + ": \"" + key + "\" is out of range");
    return n * unit;
}

QString dayOf(const Json& day, const std::string& where)
{
    const Json& date = member(day, "date", where);
    const auto part = [&](const char* key) {
        const Json& value = member(date, key, where + " date");
        if (!value.is_number_integer())
            fail(where + ": the date's \"" + key + "\" is not a number");
        return value.get<qint64>();
    };
    const qint64 year = part("year"), month = part("month"), dayOfMonth = part("day");
    const QDate parsed = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && dayOfMonth >= 1 && dayOfMonth <= 31
                             ? QDate(int(year), int(month), int(dayOfMonth))
                             : QDate();
    if (!parsed.isValid())
        fail(where + ": the date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
             std::to_string(dayOfMonth) + " does not exist");
    return dayKey(parsed);
}

} // namespace

VnstatDays VnstatDays::parse(const QByteArray& json)
{
    const Json document = Json::parse(json.constBegin(), json.constEnd(), nullptr, false);
    if (document.is_discarded())
        fail("this is not JSON (is it the output of 'vnstat --json d'?)");
    const Json& version = member(document, "jsonversion", "vnStat's JSON");
    const std::string versionText = version.is_string() ? version.get<std::string>()
                                    : version.is_number_integer() ? std::to_string(version.get<qint64>())
                                                                  : std::string("?");
    VnstatDays result;
    if (versionText == "1")
        result.jsonVersion = 1;
    else if (versionText == "2")
        result.jsonVersion = 2;
    else
        fail("vnStat's JSON version " + versionText + " is not one Korvane knows (1 or 2)");
    const bool v1 = result.jsonVersion == 1;
    const qint64 unit = v1 ? 1024 : 1; // version 1 counts KiB

    const Json& interfaces = member(document, "interfaces", "vnStat's JSON");
    if (!interfaces.is_array())
        fail("\"interfaces\" is not a list");
    for (const Json& interface : interfaces) {
        const Json& nameValue = member(interface, v1 ? "id" : "name", "an interface");
        if (!nameValue.is_string() || nameValue.get<std::string>().empty())
            fail("an interface has no name");
        const QString name = QString::fromStdString(nameValue.get<std::string>());
        const std::string where = "interface " + name.toStdString();
        if (result.interfaces.contains(name))
            fail(where + " is listed twice");
        result.interfaces << name;
        const Json& days = member(member(interface, "traffic", where), v1 ? "days" : "day", where + " traffic");
        if (!days.is_array())
            fail(where + ": its days are not a list");
        for (const Json& day : days) {
            const QString key = dayOf(day, where);
            const std::string dayWhere = where + " on " + key.toStdString();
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
