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
/// some 30,000 lists of numbers. A day named twice counts as written last, as a document reader
/// takes it, so what is wrong with a day's value counts only once no later value replaced it.
/// Throws std::runtime_error saying what is wrong (of the days, the first in order).
class DesktopUsageStore::Reader
{
public:
    using Days = std::map<QString, std::array<qint64, 4>>;

    explicit Reader(Days& days) : m_days(days) {}

    void read(const QByteArray& bytes)
    {
        JsonWalk<Reader>(bytes.constBegin(), bytes.constEnd(), *this).walk();
        if (!m_problems.empty())
            throw std::runtime_error(m_problems.begin()->second);
    }

    // The parser's events. Depth 1 is the file's object, depth 2 a day's value.
    void null() { scalar(); }
    void boolean(bool) { scalar(); }
    void string(std::string&) { scalar(); }
    void number_integer(std::int64_t value)
    {
        if (m_depth != 2)
            return scalar();
        if (value < 0)
            return problem("holds a negative or endless count");
        count(qint64(value));
    }
    void number_unsigned(std::uint64_t value)
    {
        if (m_depth != 2)
            return scalar();
        count(storedCount(quint64(value)));
    }
    void number_float(double value, const std::string&)
    {
        if (m_depth != 2)
            return scalar();
        if (!(value >= 0 && std::isfinite(value)))
            return problem("holds a negative or endless count");
        count(storedCount(value, m_day));
    }
    void key(std::string& name)
    {
        if (m_depth == 1)
            m_day = std::move(name);
    }
    void start_object(std::size_t) { open(false); }
    void end_object() { close(); }
    void start_array(std::size_t) { open(true); }
    void end_array() { close(); }

private:
    void open(bool array)
    {
        if (m_depth == 0 && !array) {
            m_depth = 1;
            return;
        }
        if (m_depth == 0)
            throw std::runtime_error("not a JSON object");
        if (m_depth == 1) {
            m_problem.clear();
            m_position = 0;
            if (!array)
                problem("is not an array");
        } else if (m_depth == 2) {
            problem("holds something other than numbers");
        }
        ++m_depth;
    }
    void close()
    {
        --m_depth;
        if (m_depth == 1)
            endDay();
    }
    void scalar()
    {
        if (m_depth == 0)
            throw std::runtime_error("not a JSON object");
        if (m_depth == 1) {
            m_problem.clear();
            problem("is not an array");
            endDay();
            return;
        }
        problem("holds something other than numbers");
    }
    /// A number in a day's list.
    void count(qint64 value)
    {
        if (m_position < 4)
            m_counts[m_position] = value;
        ++m_position;
    }
    /// The first thing wrong with the day's value (what is inside a list in a list included).
    void problem(const char* what)
    {
        if (m_problem.empty())
            m_problem = "the value of " + m_day + " " + what;
    }
    void endDay()
    {
        const QString day = QString::fromStdString(m_day);
        m_problems.erase(day);
        if (!m_problem.empty()) {
            m_problems[day] = std::move(m_problem);
            m_problem.clear();
            m_days.erase(day);
        } else if (m_position == 4) {
            m_days.insert_or_assign(day, m_counts);
        } else {
            m_days.erase(day); // a list of other than four counts is no day
        }
    }

    Days& m_days;
    std::map<QString, std::string> m_problems; ///< by day, what is wrong with its last value
    int m_depth = 0;
    std::string m_day;
    std::string m_problem;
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
        Reader(m_days).read(readUsageBytes(m_path));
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
