#include "desktop/usage_store.h"

#include "core/saturating.h"

#include "core/app_dirs.h"
#include "core/format.h"
#include "desktop/json_walk.h"
#include "desktop/usage_file.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

enum Slot { wifiRx, wifiTx, mobileRx, mobileTx };

/// A JSON number as a 64-bit integer, truncated toward zero and held within range.
qint64 toInteger(const nlohmann::json& number)
{
    if (number.is_number_integer() && !number.is_number_unsigned())
        return number.get<qint64>();
    if (number.is_number_unsigned()) {
        const auto value = number.get<quint64>();
        return value > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(value);
    }
    const double value = std::trunc(number.get<double>());
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

/// Reads the file as the parser goes, without building its document first: 20 years of days are
/// some 30,000 lists of numbers. Throws std::runtime_error saying what is wrong.
class DesktopUsageStore::Reader
{
public:
    using Days = std::map<QString, std::array<qint64, 4>>;

    explicit Reader(Days& days) : m_days(days) {}

    // The parser's events. Depth 1 is the file's object, depth 2 a day's list.
    void null() { scalar(); }
    void boolean(bool) { scalar(); }
    void string(std::string&) { scalar(); }
    void number_integer(std::int64_t value) { count(storedCount(qint64(value), m_day)); }
    void number_unsigned(std::uint64_t value) { count(storedCount(quint64(value))); }
    void number_float(double value, const std::string&) { count(storedCount(value, m_day)); }
    void key(std::string& name) { m_day = std::move(name); }
    void start_object(std::size_t)
    {
        if (m_depth == 0) {
            m_depth = 1;
            return;
        }
        if (m_depth == 2)
            notNumbers();
        notAList();
    }
    void end_object() { m_depth = 0; }
    void start_array(std::size_t)
    {
        if (m_depth == 0)
            throw std::runtime_error("not a JSON object");
        if (m_depth == 2)
            notNumbers();
        m_depth = 2;
        m_position = 0;
    }
    void end_array()
    {
        m_depth = 1;
        // A day named twice counts as written last, as a document reader takes it; a list of
        // other than four counts is no day.
        if (m_position == 4)
            m_days.insert_or_assign(QString::fromStdString(m_day), m_counts);
        else
            m_days.erase(QString::fromStdString(m_day));
    }

private:
    void scalar()
    {
        if (m_depth == 0)
            throw std::runtime_error("not a JSON object");
        if (m_depth == 1)
            notAList();
        notNumbers();
    }
    void count(qint64 value)
    {
        if (m_depth != 2)
            scalar();
        if (m_position < 4)
            m_counts[m_position] = value;
        ++m_position;
    }
    [[noreturn]] void notAList() const { throw std::runtime_error("the value of " + m_day + " is not an array"); }
    [[noreturn]] void notNumbers() const
    {
        throw std::runtime_error("the value of " + m_day + " holds something other than numbers");
    }

    Days& m_days;
    int m_depth = 0;
    std::string m_day;
    std::array<qint64, 4> m_counts{};
    size_t m_position = 0;
};

void DailyUsage::add(const DailyUsage& other)
{
    wifiRx = saturatingAdd(wifiRx, other.wifiRx);
    wifiTx = saturatingAdd(wifiTx, other.wifiTx);
    mobileRx = saturatingAdd(mobileRx, other.mobileRx);
    mobileTx = saturatingAdd(mobileTx, other.mobileTx);
}

DailyUsage DailyUsage::sumOf(const QList<DailyUsage>& days)
{
    DailyUsage total;
    for (const DailyUsage& day : days)
        total.add(day);
    return total;
}

QVariantMap DailyUsage::toMap() const
{
    return {{QStringLiteral("day"), day},
            {QStringLiteral("wifiRx"), wifiRx},
            {QStringLiteral("wifiTx"), wifiTx},
            {QStringLiteral("mobileRx"), mobileRx},
            {QStringLiteral("mobileTx"), mobileTx}};
}

std::optional<DailyUsage> DailyUsage::fromMap(const QVariantMap& map)
{
    const QVariant day = map.value(QStringLiteral("day"));
    if (day.typeId() != QMetaType::QString)
        return std::nullopt;
    DailyUsage usage{day.toString()};
    const std::pair<const char*, qint64*> counters[] = {{"wifiRx", &usage.wifiRx},
                                                        {"wifiTx", &usage.wifiTx},
                                                        {"mobileRx", &usage.mobileRx},
                                                        {"mobileTx", &usage.mobileTx}};
    for (const auto& [name, slot] : counters) {
        const QVariant value = map.value(QLatin1String(name));
        if (!isNumber(value))
            return std::nullopt;
        *slot = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
                    ? toInteger(nlohmann::json(value.toDouble()))
                    : value.toLongLong();
    }
    return usage;
}

DesktopUsageStore::DesktopUsageStore(const QString& filePath, OnDamage onDamage, const Clock& clock)
    : m_path(filePath), m_writer(filePath)
{
    load(onDamage, clock);
}

void DesktopUsageStore::load(OnDamage onDamage, const Clock& clock)
{
    if (!QFile::exists(m_path))
        return;
    try {
        const QByteArray bytes = readUsageBytes(m_path);
        Reader reader(m_days);
        JsonWalk<Reader>(bytes.constBegin(), bytes.constEnd(), reader).walk();
    } catch (const std::exception& error) {
        m_days.clear();
        m_loadError = QString::fromUtf8(error.what());
        if (onDamage == OnDamage::setAside)
            setAsideDamaged(m_path, clock);
    }
}

void DesktopUsageStore::add(const QString& day, qint64 wifiRx, qint64 wifiTx, qint64 mobileRx, qint64 mobileTx)
{
    if (wifiRx == 0 && wifiTx == 0 && mobileRx == 0 && mobileTx == 0)
        return;
    std::array<qint64, 4>& counts = m_days[day];
    counts[Slot::wifiRx] = saturatingAdd(counts[Slot::wifiRx], wifiRx);
    counts[Slot::wifiTx] = saturatingAdd(counts[Slot::wifiTx], wifiTx);
    counts[Slot::mobileRx] = saturatingAdd(counts[Slot::mobileRx], mobileRx);
    counts[Slot::mobileTx] = saturatingAdd(counts[Slot::mobileTx], mobileTx);
    m_writer.markDirty();
}

DailyUsage DesktopUsageStore::day(const QString& key) const
{
    const auto found = m_days.find(key);
    if (found == m_days.end())
        return DailyUsage{key};
    const auto& c = found->second;
    return {key, c[Slot::wifiRx], c[Slot::wifiTx], c[Slot::mobileRx], c[Slot::mobileTx]};
}

DesktopUsageStore::Added DesktopUsageStore::addEarlierDays(const QList<DailyUsage>& days)
{
    const QString first = firstDay();
    Added added;
    for (const DailyUsage& day : days) {
        if (!first.isEmpty() && day.day >= first) {
            ++added.skipped;
            continue;
        }
        add(day.day, day.wifiRx, day.wifiTx, day.mobileRx, day.mobileTx);
        ++added.days;
        added.bytes = saturatingAdd(added.bytes, day.total());
    }
    return added;
}

QList<DailyUsage> DesktopUsageStore::range(const QString& from, const QString& to) const
{
    QList<DailyUsage> days;
    if (to < from)
        return days;
    for (auto it = m_days.lower_bound(from); it != m_days.end() && it->first <= to; ++it) {
        const auto& c = it->second;
        days.append({it->first, c[Slot::wifiRx], c[Slot::wifiTx], c[Slot::mobileRx], c[Slot::mobileTx]});
    }
    return days;
}

DailyUsage DesktopUsageStore::sumOfAllDays() const
{
    DailyUsage total;
    for (const auto& [day, c] : m_days)
        total.add({QString(), c[Slot::wifiRx], c[Slot::wifiTx], c[Slot::mobileRx], c[Slot::mobileTx]});
    return total;
}

void DesktopUsageStore::clear()
{
    m_days.clear();
    m_writer.markDirty();
}

QByteArray DesktopUsageStore::encode(const std::map<QString, std::array<qint64, 4>>& days)
{
    QByteArray out;
    out.reserve(qsizetype(days.size()) * 48 + 2);
    out += '{';
    bool first = true;
    for (const auto& [key, counts] : days) {
        if (!std::exchange(first, false))
            out += ',';
        appendJsonText(out, key);
        out += ":[";
        for (size_t n = 0; n < counts.size(); ++n) {
            if (n > 0)
                out += ',';
            out += QByteArray::number(counts[n]);
        }
        out += ']';
    }
    out += '}';
    return out;
}

QCoro::Task<WriteResult> DesktopUsageStore::save()
{
    return m_writer.save([this] { return encode(m_days); });
}

QString DesktopUsageStore::today(const Clock& clock)
{
    return dayKey(clock().date());
}
