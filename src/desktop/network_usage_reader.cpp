#include "desktop/network_usage_reader.h"

#include "desktop/json_walk.h"
#include "desktop/usage_file.h"

void NetworkUsageStore::Reader::read(const QByteArray& bytes)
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

bool NetworkUsageStore::Reader::boolean(bool value)
{
    if (top() == Where::network && m_mobileLinkNext) {
        m_network.mobileLink = value;
        m_mobileLinkNext = false;
        return true;
    }
    return scalar("a truth value");
}

bool NetworkUsageStore::Reader::number_integer(json::number_integer_t value)
{
    if (top() == Where::day)
        return dayNumber(value >= 0 ? std::optional<qint64>(value) : std::nullopt,
                         [&] { return storedCount(qint64(value), m_day); });
    return scalar("a number");
}

bool NetworkUsageStore::Reader::number_unsigned(json::number_unsigned_t value)
{
    if (top() == Where::day)
        return dayNumber(value <= quint64(std::numeric_limits<int>::max()) ? std::optional<qint64>(qint64(value))
                                                                           : std::nullopt,
                         [&] { return storedCount(quint64(value)); });
    return scalar("a number");
}

bool NetworkUsageStore::Reader::number_float(json::number_float_t value, const json::string_t&)
{
    if (top() == Where::day)
        return dayNumber(std::nullopt, [&] { return storedCount(double(value), m_day); });
    return scalar("a number");
}

bool NetworkUsageStore::Reader::string(json::string_t& value)
{
    if (top() == Where::network && m_field) {
        *m_field = QString::fromStdString(value);
        m_seen |= m_fieldBit;
        m_field = nullptr;
        return true;
    }
    return scalar("a text");
}

bool NetworkUsageStore::Reader::key(json::string_t& name)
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

bool NetworkUsageStore::Reader::start_object(std::size_t)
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

bool NetworkUsageStore::Reader::end_object()
{
    if (top() == Where::network)
        addNetwork();
    m_stack.pop_back();
    if (m_stack.empty())
        m_done = true;
    return true;
}

bool NetworkUsageStore::Reader::start_array(std::size_t)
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

bool NetworkUsageStore::Reader::end_array()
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

bool NetworkUsageStore::Reader::scalar(const char*)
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

QString* NetworkUsageStore::Reader::fieldNamed(const std::string& name)
{
    QString* fields[] = {&m_network.id, &m_network.name, &m_network.type, &m_network.firstSeen, &m_network.lastSeen};
    for (int n = 0; n < 5; ++n) {
        if (name == kFields[n]) {
            m_fieldBit = 1 << n;
            return fields[n];
        }
    }
    return nullptr;
}

void NetworkUsageStore::Reader::addNetwork()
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

void NetworkUsageStore::Reader::noText() const
{
    throw std::runtime_error("network " + std::to_string(m_store.m_networks.size()) + " has no text \"" + m_fieldName +
                             "\"");
}

void NetworkUsageStore::Reader::notAnObject() const
{
    throw std::runtime_error("network " + std::to_string(m_store.m_networks.size()) + " is not an object");
}

void NetworkUsageStore::Reader::notAList() const
{
    throw std::runtime_error("the value of " + m_day + " is not a list of network, received, sent");
}

void NetworkUsageStore::Reader::notNumbers() const
{
    throw std::runtime_error("the value of " + m_day + " holds something other than numbers");
}
