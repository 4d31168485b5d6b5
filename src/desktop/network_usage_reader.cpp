/*
 * Turns parser events into the networks and day counts of a NetworkUsageStore. read() drives
 * JsonWalk, which calls the event methods; a stack of Where values, one per open object or array,
 * tells them what a value means. key() notes what the next value is for, and the value events act
 * on that note. Networks are stored as their objects close and days as their lists close; finish()
 * then checks the two against each other and rebuilds the indexes. The store is filled in place,
 * so a throw leaves it half filled and the caller has to empty it.
 */
#include "desktop/network_usage_reader.h"

#include "desktop/json_walk.h"
#include "desktop/usage_file.h"

void NetworkUsageStore::Reader::read(const QByteArray& bytes)
{
    // m_done becomes true only when the outermost object closes, so a walk that stops earlier
    // without throwing is refused too.
    JsonWalk<Reader>(bytes.constBegin(), bytes.constEnd(), *this).walk();
    if (!m_done)
        throw std::runtime_error("not a JSON object");
    finish();
}

void NetworkUsageStore::Reader::finish()
{
    // "days" may come before "networks" in a file written by hand.
    const auto known = int(m_store.m_networks.size());
    // dayNumber() has already refused negative indexes, so the upper bound is enough: with 3
    // networks, index 2 passes and 3 throws. The store later uses these indexes on m_networks
    // unchecked.
    for (const DayCounts* days : {&m_store.m_days, &m_store.m_mobile, &m_store.m_shared}) {
        for (const auto& [day, counts] : *days) {
            for (const Count& count : counts) {
                if (count.network >= known)
                    throw std::runtime_error("the value of " + day.toStdString() + " names no known network");
            }
        }
    }
    // The mobile part of a day is part of it: no more than the day holds.
    for (auto day = m_store.m_mobile.begin(); day != m_store.m_mobile.end();) {
        const auto whole = m_store.m_days.find(day->first);
        std::vector<Count>& parts = day->second;
        // Drops a part whose day or network is absent from m_days, and cuts the others down: a
        // part of 150 received on a day that holds 100 becomes 100.
        std::erase_if(parts, [&](Count& part) {
            if (whole == m_store.m_days.end())
                return true;
            const auto count = std::find_if(whole->second.begin(), whole->second.end(),
                                            [&](const Count& c) { return c.network == part.network; });
            if (count == whole->second.end())
                return true;
            part.rx = std::min(part.rx, count->rx);
            part.tx = std::min(part.tx, count->tx);
            return part.rx == 0 && part.tx == 0;
        });
        day = parts.empty() ? m_store.m_mobile.erase(day) : std::next(day);
    }
    // A file with days but no "mobile" member says nothing about sides, which is different from an
    // empty "mobile"; a file without days has nothing to assign.
    m_store.m_sidesUnknown = !m_sawMobile && !m_store.m_days.empty();
    m_store.reindex();
}

bool NetworkUsageStore::Reader::boolean(bool value)
{
    // The mark is set by key(), so a truth value for another member goes to scalar(), which
    // ignores it or throws depending on the place.
    if (top() == Where::network && m_mobileLinkNext) {
        m_network.mobileLink = value;
        m_mobileLinkNext = false;
        return true;
    }
    return scalar("a truth value");
}

bool NetworkUsageStore::Reader::number_integer(json::number_integer_t value)
{
    // dayNumber() calls the lambda only for a received or sent count, so a network index never
    // passes through storedCount().
    if (top() == Where::day)
        return dayNumber(value >= 0 ? std::optional<qint64>(value) : std::nullopt,
                         [&] { return storedCount(qint64(value), m_day); });
    return scalar("a number");
}

bool NetworkUsageStore::Reader::number_unsigned(json::number_unsigned_t value)
{
    // The range is compared before the cast, so a number too large for qint64 cannot wrap into a
    // valid index.
    if (top() == Where::day)
        return dayNumber(value <= quint64(std::numeric_limits<int>::max()) ? std::optional<qint64>(qint64(value))
                                                                           : std::nullopt,
                         [&] { return storedCount(quint64(value)); });
    return scalar("a number");
}

bool NetworkUsageStore::Reader::number_float(json::number_float_t value, const json::string_t&)
{
    // A floating-point number can be a count but not an index: 1.0 in an index place is refused.
    if (top() == Where::day)
        return dayNumber(std::nullopt, [&] { return storedCount(double(value), m_day); });
    return scalar("a number");
}

bool NetworkUsageStore::Reader::string(json::string_t& value)
{
    if (top() == Where::aliases) {
        m_network.aliases.append(QString::fromStdString(value));
        return true;
    }
    if (top() == Where::network && m_field) {
        *m_field = QString::fromStdString(value);
        // The bit lets addNetwork() tell a text that was read from one left out, even when the
        // text is empty.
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
        m_nextDays = name == "days"     ? &m_store.m_days
                     : name == "mobile" ? &m_store.m_mobile
                     : name == "shared" ? &m_store.m_shared
                                        : nullptr;
        m_next = name == "networks" ? Where::networks : m_nextDays ? Where::days : Where::skip;
        m_daysName = name;
        m_sawMobile |= name == "mobile";
        // A member named twice counts as written last, as a document reader takes it.
        if (m_next == Where::networks) {
            // The ids go with the entries; otherwise a second list repeating the same ids would
            // find them already taken.
            m_store.m_networks.clear();
            m_store.m_index.clear();
        } else if (m_nextDays) {
            m_nextDays->clear();
        }
        break;
    case Where::network:
        // These marks are set afresh for each key, so one left over from an ignored value cannot
        // reach the next member.
        m_field = fieldNamed(name);
        m_fieldName = name;
        m_mobileLinkNext = name == "mobileLink";
        m_aliasesNext = name == "aliases";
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
        m_days = m_nextDays;
        m_stack.push_back(m_next);
        return true;
    case Where::networks:
        m_network = {};
        m_seen = 0;
        m_field = nullptr;
        m_mobileLinkNext = false;
        m_aliasesNext = false;
        m_stack.push_back(Where::network);
        return true;
    case Where::network:
        if (m_field)
            noText();
        if (m_aliasesNext)
            throw std::runtime_error("the aliases of network " + std::to_string(m_store.m_networks.size()) +
                                     " are not a list");
        m_stack.push_back(Where::skip);
        return true;
    case Where::aliases:
        notAnAlias();
    case Where::days:
    case Where::day:
        notAList();
    case Where::skip:
        break;
    }
    // Each opening pushes one level, also for ignored content, so that the matching end pops the
    // right one.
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
            throw std::runtime_error("\"" + m_daysName + "\" is not an object");
        m_stack.push_back(m_next);
        return true;
    case Where::networks:
        notAnObject();
    case Where::network:
        if (m_field)
            noText();
        if (std::exchange(m_aliasesNext, false)) {
            m_network.aliases.clear();
            m_stack.push_back(Where::aliases);
            return true;
        }
        break;
    case Where::aliases:
        notAnAlias();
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
        // Values come in threes: 0,100,50,1 leaves the position at 4, and 4 % 3 is 1, so the list
        // is refused.
        if (m_position % 3 != 0)
            notAList();
        QString day = QString::fromStdString(m_day);
        if (m_counts.empty())
            m_days->erase(day); // a day named twice counts as written last
        else // written in order: each day goes after the last
            m_days->insert_or_assign(m_days->end(), std::move(day), std::move(m_counts));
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
            throw std::runtime_error("\"" + m_daysName + "\" is not an object");
        return true;
    case Where::networks:
        notAnObject();
    case Where::network:
        // Only the named texts and the aliases are strict here; another member of a network may
        // hold any plain value and is ignored.
        if (m_field)
            noText();
        if (std::exchange(m_aliasesNext, false))
            throw std::runtime_error("the aliases of network " + std::to_string(m_store.m_networks.size()) +
                                     " are not a list");
        return true;
    case Where::aliases:
        notAnAlias();
    case Where::days:
        notAList();
    case Where::day:
        return dayNumber(std::nullopt, [this]() -> qint64 { notNumbers(); });
    case Where::skip:
        break;
    }
    // top() answers skip for an empty stack, so a document that is just a bare value such as 5
    // arrives here.
    if (m_stack.empty())
        throw std::runtime_error("not a JSON object");
    return true;
}

QString* NetworkUsageStore::Reader::fieldNamed(const std::string& name)
{
    // Same order as kFields: the position gives both the member and its bit in m_seen, so the two
    // lists must change together.
    QString* fields[] = {&m_network.id,        &m_network.name,     &m_network.type,
                         &m_network.firstSeen, &m_network.lastSeen, &m_network.identity};
    for (int n = 0; n < int(std::size(fields)); ++n) {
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
    // The bits of the first five texts must be set: an m_seen of 15 lacks bit 4, so "last" is
    // reported. "identity" has bit 5 and may be missing.
    for (int n = 0; n < kRequired; ++n) {
        if (!(m_seen & (1 << n)))
            throw std::runtime_error("network " + position + " has no text \"" + kFields[n] + "\"");
    }
    // Only ids are in m_index while reading, so an id equal to another entry's alias is accepted.
    if (m_network.id.isEmpty() || m_store.m_index.contains(m_network.id))
        throw std::runtime_error("network " + position + " has an empty or repeated id");
    m_store.m_index.insert(m_network.id, int(m_store.m_networks.size()));
    m_store.m_networks.push_back(std::move(m_network));
}

void NetworkUsageStore::Reader::noText() const
{
    // The network being read is not stored yet, so the size of m_networks is its index, counted
    // from 0.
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

void NetworkUsageStore::Reader::notAnAlias() const
{
    throw std::runtime_error("an alias of network " + std::to_string(m_store.m_networks.size()) + " is not text");
}

void NetworkUsageStore::Reader::notNumbers() const
{
    throw std::runtime_error("the value of " + m_day + " holds something other than numbers");
}
