#include "desktop/network_usage_store.h"

#include "core/app_dirs.h"
#include "core/saturating.h"
#include "desktop/json_walk.h"
#include "desktop/usage_file.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

/// Reads the file as the parser goes, without building its document first: a 20-year file holds
/// hundreds of thousands of numbers. Throws std::runtime_error saying what is wrong.
class NetworkUsageStore::Reader
{
public:
    using json = nlohmann::json;

    explicit Reader(NetworkUsageStore& store) : m_store(store) {}

    void read(const QByteArray& bytes)
    {
        JsonWalk<Reader>(bytes.constBegin(), bytes.constEnd(), *this).walk();
        if (!m_done)
            throw std::runtime_error("not a JSON object");
        // "days" may come before "networks" in a file written by hand.
        const auto known = int(m_store.m_networks.size());
        for (const auto& [day, counts] : m_store.m_days) {
            for (const Count& count : counts) {
                if (count.network >= known)
                    throw std::runtime_error("the value of " + day.toStdString() + " names no known network");
            }
        }
    }

    // The parser's events.
    bool null() { return scalar("null"); }
    bool boolean(bool value)
    {
        if (top() == Where::network && m_mobileLinkNext) {
            m_network.mobileLink = value;
            m_mobileLinkNext = false;
            return true;
        }
        return scalar("a truth value");
    }
    bool number_integer(json::number_integer_t value)
    {
        if (top() == Where::day)
            return dayNumber(value >= 0 ? std::optional<qint64>(value) : std::nullopt,
                             [&] { return storedCount(qint64(value), m_day); });
        return scalar("a number");
    }
    bool number_unsigned(json::number_unsigned_t value)
    {
        if (top() == Where::day)
            return dayNumber(value <= quint64(std::numeric_limits<int>::max()) ? std::optional<qint64>(qint64(value))
                                                                               : std::nullopt,
                             [&] { return storedCount(quint64(value)); });
        return scalar("a number");
    }
    bool number_float(json::number_float_t value, const json::string_t&)
    {
        if (top() == Where::day)
            return dayNumber(std::nullopt, [&] { return storedCount(double(value), m_day); });
        return scalar("a number");
    }
    bool string(json::string_t& value)
    {
        if (top() == Where::network && m_field) {
            *m_field = QString::fromStdString(value);
            m_seen |= m_fieldBit;
            m_field = nullptr;
            return true;
        }
        return scalar("a text");
    }
    bool binary(json::binary_t&) { return scalar("binary data"); }
    bool key(json::string_t& name)
    {
        switch (top()) {
        case Where::top:
            m_next = name == "networks" ? Where::networks : name == "days" ? Where::days : Where::skip;
            // A member named twice counts as written last, as a document reader takes it.
            if (m_next == Where::networks) {
                m_store.m_networks.clear();
                m_store.m_index.clear();
            } else if (m_next == Where::days) {
                m_store.m_days.clear();
            }
            break;
        case Where::network:
            m_field = fieldNamed(name);
            m_fieldName = name;
            m_mobileLinkNext = name == "mobileLink";
            break;
        case Where::days:
            m_day = name;
            break;
        default:
            break;
        }
        return true;
    }
    bool start_object(std::size_t)
    {
        if (m_stack.empty()) {
            m_stack.push_back(Where::top);
            return true;
        }
        switch (top()) {
        case Where::top:
            if (m_next == Where::networks)
                throw std::runtime_error("\"networks\" is not an array");
            m_stack.push_back(m_next);
            return true;
        case Where::networks:
            m_network = {};
            m_seen = 0;
            m_field = nullptr;
            m_mobileLinkNext = false;
            m_stack.push_back(Where::network);
            return true;
        case Where::network:
            if (m_field)
                noText();
            m_stack.push_back(Where::skip);
            return true;
        case Where::days:
        case Where::day:
            notAList();
        case Where::skip:
            break;
        }
        m_stack.push_back(Where::skip);
        return true;
    }
    bool end_object()
    {
        if (top() == Where::network)
            addNetwork();
        m_stack.pop_back();
        if (m_stack.empty())
            m_done = true;
        return true;
    }
    bool start_array(std::size_t)
    {
        if (m_stack.empty())
            throw std::runtime_error("not a JSON object");
        switch (top()) {
        case Where::top:
            if (m_next == Where::days)
                throw std::runtime_error("\"days\" is not an object");
            m_stack.push_back(m_next);
            return true;
        case Where::networks:
            notAnObject();
        case Where::network:
            if (m_field)
                noText();
            break;
        case Where::days:
            m_counts.clear();
            m_position = 0;
            m_stack.push_back(Where::day);
            return true;
        case Where::day:
            dayNumber(std::nullopt, [this]() -> qint64 { notNumbers(); });
            break;
        case Where::skip:
            break;
        }
        m_stack.push_back(Where::skip);
        return true;
    }
    bool end_array()
    {
        if (top() == Where::day) {
            if (m_position % 3 != 0)
                notAList();
            QString day = QString::fromStdString(m_day);
            if (m_counts.empty())
                m_store.m_days.erase(day); // a day named twice counts as written last
            else // written in order: each day goes after the last
                m_store.m_days.insert_or_assign(m_store.m_days.end(), std::move(day), std::move(m_counts));
            m_counts = {};
        }
        m_stack.pop_back();
        return true;
    }
private:
    enum class Where { top, networks, network, days, day, skip };

    Where top() const { return m_stack.empty() ? Where::skip : m_stack.back(); }

    /// A value other than an object or an array where the file has its own meaning for it.
    bool scalar(const char*)
    {
        switch (top()) {
        case Where::top:
            if (m_next == Where::networks)
                throw std::runtime_error("\"networks\" is not an array");
            if (m_next == Where::days)
                throw std::runtime_error("\"days\" is not an object");
            return true;
        case Where::networks:
            notAnObject();
        case Where::network:
            if (m_field)
                noText();
            return true;
        case Where::days:
            notAList();
        case Where::day:
            return dayNumber(std::nullopt, [this]() -> qint64 { notNumbers(); });
        case Where::skip:
            break;
        }
        if (m_stack.empty())
            throw std::runtime_error("not a JSON object");
        return true;
    }

    /// A value in a day's list: a network's index (`index`, none when it cannot be one) or a
    /// count (`count` reads it).
    template <typename Count>
    bool dayNumber(std::optional<qint64> index, Count count)
    {
        const size_t position = m_position++;
        if (position % 3 == 0) {
            if (!index || *index < 0 || *index > std::numeric_limits<int>::max())
                throw std::runtime_error("the value of " + m_day + " names no known network");
            const int network = int(*index);
            if (std::any_of(m_counts.begin(), m_counts.end(), [network](const NetworkUsageStore::Count& c) {
                    return c.network == network;
                }))
                throw std::runtime_error("the value of " + m_day + " names a network twice");
            m_counts.push_back({network, 0, 0});
        } else if (position % 3 == 1) {
            m_counts.back().rx = count();
        } else {
            m_counts.back().tx = count();
        }
        return true;
    }

    static constexpr const char* kFields[] = {"id", "name", "type", "first", "last"};

    QString* fieldNamed(const std::string& name)
    {
        QString* fields[] = {&m_network.id, &m_network.name, &m_network.type, &m_network.firstSeen,
                             &m_network.lastSeen};
        for (int n = 0; n < 5; ++n) {
            if (name == kFields[n]) {
                m_fieldBit = 1 << n;
                return fields[n];
            }
        }
        return nullptr;
    }

    void addNetwork()
    {
        const std::string position = std::to_string(m_store.m_networks.size());
        for (int n = 0; n < 5; ++n) {
            if (!(m_seen & (1 << n)))
                throw std::runtime_error("network " + position + " has no text \"" + kFields[n] + "\"");
        }
        if (m_network.id.isEmpty() || m_store.m_index.contains(m_network.id))
            throw std::runtime_error("network " + position + " has an empty or repeated id");
        m_store.m_index.insert(m_network.id, int(m_store.m_networks.size()));
        m_store.m_networks.push_back(std::move(m_network));
    }

    [[noreturn]] void noText() const
    {
        throw std::runtime_error("network " + std::to_string(m_store.m_networks.size()) + " has no text \"" +
                                 m_fieldName + "\"");
    }
    [[noreturn]] void notAnObject() const
    {
        throw std::runtime_error("network " + std::to_string(m_store.m_networks.size()) + " is not an object");
    }
    [[noreturn]] void notAList() const
    {
        throw std::runtime_error("the value of " + m_day + " is not a list of network, received, sent");
    }
    [[noreturn]] void notNumbers() const
    {
        throw std::runtime_error("the value of " + m_day + " holds something other than numbers");
    }

    NetworkUsageStore& m_store;
    std::vector<Where> m_stack;
    Where m_next = Where::skip; ///< what the value of the top-level key just read is
    bool m_done = false;
    KnownNetwork m_network;
    QString* m_field = nullptr; ///< the member of m_network the next text goes to
    int m_fieldBit = 0;
    int m_seen = 0; ///< the members of m_network read, a bit each
    bool m_mobileLinkNext = false; ///< the value read next is m_network's mobileLink
    std::string m_fieldName;
    std::string m_day;
    std::vector<Count> m_counts;
    size_t m_position = 0;
};

NetworkUsageStore::NetworkUsageStore(const QString& filePath, OnDamage onDamage, const Clock& clock)
    : m_writer(filePath)
{
    load(onDamage, clock);
}

void NetworkUsageStore::load(OnDamage onDamage, const Clock& clock)
{
    if (!QFile::exists(filePath()))
        return;
    try {
        Reader(*this).read(readUsageBytes(filePath()));
    } catch (const std::exception& error) {
        m_networks.clear();
        m_index.clear();
        m_days.clear();
        m_loadError = QString::fromUtf8(error.what());
        if (onDamage == OnDamage::setAside)
            setAsideDamaged(filePath(), clock);
    }
}

int NetworkUsageStore::indexOf(const KnownNetwork& network)
{
    const auto found = m_index.constFind(network.id);
    if (found != m_index.cend())
        return *found;
    m_index.insert(network.id, int(m_networks.size()));
    m_networks.push_back(network);
    m_writer.markDirty();
    return int(m_networks.size()) - 1;
}

void NetworkUsageStore::add(const QString& day, const KnownNetwork& network, qint64 rx, qint64 tx)
{
    if (network.id.isEmpty())
        return;
    const int index = indexOf({network.id, network.name, network.type, day, day, network.mobileLink});
    KnownNetwork& known = m_networks[size_t(index)];
    // What the network is called now, and the span of days it was seen on.
    const KnownNetwork noted{known.id,
                             network.name,
                             network.type,
                             std::min(known.firstSeen, day),
                             std::max(known.lastSeen, day),
                             network.mobileLink};
    if (noted != known) {
        known = noted;
        m_writer.markDirty();
    }
    if (rx == 0 && tx == 0)
        return;
    std::vector<Count>& counts = m_days[day];
    auto count = std::find_if(counts.begin(), counts.end(), [index](const Count& c) { return c.network == index; });
    if (count == counts.end())
        counts.push_back({index, rx, tx});
    else {
        count->rx = saturatingAdd(count->rx, rx);
        count->tx = saturatingAdd(count->tx, tx);
    }
    m_writer.markDirty();
}

QList<KnownNetwork> NetworkUsageStore::networks() const
{
    return QList<KnownNetwork>(m_networks.begin(), m_networks.end());
}

std::optional<KnownNetwork> NetworkUsageStore::network(const QString& id) const
{
    const auto found = m_index.constFind(id);
    if (found == m_index.cend())
        return std::nullopt;
    return m_networks[size_t(*found)];
}

QList<NetworkDayUsage> NetworkUsageStore::range(const QString& from, const QString& to) const
{
    QList<NetworkDayUsage> usage;
    if (to < from)
        return usage;
    for (auto it = m_days.lower_bound(from); it != m_days.end() && it->first <= to; ++it) {
        for (const Count& count : it->second)
            usage.append({it->first, m_networks[size_t(count.network)].id, count.rx, count.tx});
    }
    return usage;
}

QList<DailyUsage> NetworkUsageStore::days(const QSet<QString>& ids, const QString& from, const QString& to,
                                           const std::function<bool(const KnownNetwork&)>& countsMobile) const
{
    std::vector<int> mobile(m_networks.size(), -1); // -1: not asked, 0 or 1: the answer
    QList<DailyUsage> days;
    if (to < from)
        return days;
    for (auto it = m_days.lower_bound(from); it != m_days.end() && it->first <= to; ++it) {
        DailyUsage day{it->first};
        bool used = false;
        for (const Count& count : it->second) {
            const KnownNetwork& network = m_networks[size_t(count.network)];
            if (!ids.contains(network.id))
                continue;
            int& onMobile = mobile[size_t(count.network)];
            if (onMobile < 0)
                onMobile = countsMobile && countsMobile(network) ? 1 : 0;
            qint64& rx = onMobile ? day.mobileRx : day.wifiRx;
            qint64& tx = onMobile ? day.mobileTx : day.wifiTx;
            rx = saturatingAdd(rx, count.rx);
            tx = saturatingAdd(tx, count.tx);
            used = true;
        }
        if (used)
            days.append(day);
    }
    return days;
}

QList<NetworkTotal> NetworkUsageStore::totals(const QString& from, const QString& to, bool withIdle) const
{
    std::vector<NetworkTotal> totals(m_networks.size());
    for (size_t n = 0; n < m_networks.size(); ++n)
        totals[n].network = m_networks[n];
    if (from <= to) {
        for (auto it = m_days.lower_bound(from); it != m_days.end() && it->first <= to; ++it) {
            for (const Count& count : it->second) {
                NetworkTotal& total = totals[size_t(count.network)];
                total.rx = saturatingAdd(total.rx, count.rx);
                total.tx = saturatingAdd(total.tx, count.tx);
            }
        }
    }
    std::stable_sort(totals.begin(), totals.end(),
                     [](const NetworkTotal& a, const NetworkTotal& b) { return a.total() > b.total(); });
    QList<NetworkTotal> shown;
    for (NetworkTotal& total : totals) {
        if (withIdle || total.total() > 0)
            shown.append(std::move(total));
    }
    return shown;
}

qint64 NetworkTotal::total() const
{
    return saturatingAdd(rx, tx);
}

void NetworkUsageStore::forget(const QString& id)
{
    const auto found = m_index.constFind(id);
    if (found == m_index.cend())
        return;
    const int gone = *found;
    m_networks.erase(m_networks.begin() + gone);
    m_index.clear();
    for (int n = 0; n < int(m_networks.size()); ++n)
        m_index.insert(m_networks[size_t(n)].id, n);
    for (auto day = m_days.begin(); day != m_days.end();) {
        std::vector<Count>& counts = day->second;
        counts.erase(std::remove_if(counts.begin(), counts.end(), [gone](const Count& c) { return c.network == gone; }),
                     counts.end());
        for (Count& count : counts) {
            if (count.network > gone)
                --count.network;
        }
        day = counts.empty() ? m_days.erase(day) : std::next(day);
    }
    m_writer.markDirty();
}

void NetworkUsageStore::clear()
{
    m_networks.clear();
    m_index.clear();
    m_days.clear();
    m_writer.markDirty();
}

QByteArray NetworkUsageStore::encode() const
{
    QByteArray out;
    out.reserve(qsizetype(m_networks.size()) * 128 + qsizetype(m_days.size()) * 64 + 32);
    out += "{\"networks\":[";
    for (size_t n = 0; n < m_networks.size(); ++n) {
        const KnownNetwork& network = m_networks[n];
        if (n > 0)
            out += ',';
        out += "{\"id\":";
        appendJsonText(out, network.id);
        out += ",\"name\":";
        appendJsonText(out, network.name);
        out += ",\"type\":";
        appendJsonText(out, network.type);
        out += ",\"first\":";
        appendJsonText(out, network.firstSeen);
        out += ",\"last\":";
        appendJsonText(out, network.lastSeen);
        if (network.mobileLink)
            out += ",\"mobileLink\":true";
        out += '}';
    }
    out += "],\"days\":{";
    bool first = true;
    for (const auto& [day, counts] : m_days) {
        if (!std::exchange(first, false))
            out += ',';
        appendJsonText(out, day);
        out += ":[";
        for (size_t n = 0; n < counts.size(); ++n) {
            if (n > 0)
                out += ',';
            out += QByteArray::number(counts[n].network) + ',' + QByteArray::number(counts[n].rx) + ',' +
                   QByteArray::number(counts[n].tx);
        }
        out += ']';
    }
    out += "}}";
    return out;
}

QCoro::Task<WriteResult> NetworkUsageStore::save()
{
    return m_writer.save([this] { return encode(); });
}
