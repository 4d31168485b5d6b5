#include "desktop/network_usage_store.h"

#include "core/app_dirs.h"
#include "core/saturating.h"
#include "desktop/network_usage_reader.h"
#include "desktop/usage_file.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <stdexcept>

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
        // Nothing of what was read before the fault stays: the store starts empty.
        reset();
        m_loadError = QString::fromUtf8(error.what());
        if (onDamage == OnDamage::setAside)
            setAsideDamaged(filePath(), clock);
    }
}

void NetworkUsageStore::reindex()
{
    m_index.clear();
    m_byIdentity.clear();
    for (int n = 0; n < int(m_networks.size()); ++n)
        m_index.insert(m_networks[size_t(n)].id, n);
    // An alias never hides an entry's own id.
    for (int n = 0; n < int(m_networks.size()); ++n) {
        const KnownNetwork& network = m_networks[size_t(n)];
        for (const QString& alias : network.aliases) {
            if (!m_index.contains(alias))
                m_index.insert(alias, n);
        }
        if (!network.identity.isEmpty() && !m_byIdentity.contains(network.identity))
            m_byIdentity.insert(network.identity, n);
    }
}

KnownNetwork NetworkUsageStore::resolve(const KnownNetwork& seen)
{
    KnownNetwork resolved = seen;
    if (const auto found = m_index.constFind(seen.id); found != m_index.cend()) {
        resolved.id = m_networks[size_t(*found)].id;
        return resolved;
    }
    if (seen.identity.isEmpty() || seen.id.isEmpty())
        return resolved;
    const auto same = m_byIdentity.constFind(seen.identity);
    if (same == m_byIdentity.cend())
        return resolved;
    // Another profile of a network counted before (a Wi‑Fi network forgotten and joined again, a
    // phone tethered again): its id is that network's from now on.
    KnownNetwork& known = m_networks[size_t(*same)];
    known.aliases.append(seen.id);
    m_index.insert(seen.id, *same);
    m_writer.markDirty();
    resolved.id = known.id;
    return resolved;
}

int NetworkUsageStore::indexOf(const KnownNetwork& network)
{
    const QString id = resolve(network).id;
    const auto found = m_index.constFind(id);
    if (found != m_index.cend())
        return *found;
    KnownNetwork made = network;
    made.shared = false;
    m_index.insert(made.id, int(m_networks.size()));
    if (!made.identity.isEmpty() && !m_byIdentity.contains(made.identity))
        m_byIdentity.insert(made.identity, int(m_networks.size()));
    m_networks.push_back(std::move(made));
    m_writer.markDirty();
    return int(m_networks.size()) - 1;
}

void NetworkUsageStore::addCount(DayCounts& days, const QString& day, int network, qint64 rx, qint64 tx)
{
    std::vector<Count>& counts = days[day];
    auto count = std::find_if(counts.begin(), counts.end(), [network](const Count& c) { return c.network == network; });
    if (count == counts.end())
        counts.push_back({network, rx, tx});
    else {
        count->rx = saturatingAdd(count->rx, rx);
        count->tx = saturatingAdd(count->tx, tx);
    }
}

void NetworkUsageStore::takeCount(DayCounts& days, const QString& day, int network, qint64 rx, qint64 tx)
{
    const auto found = days.find(day);
    if (found == days.end())
        return;
    std::vector<Count>& counts = found->second;
    auto count = std::find_if(counts.begin(), counts.end(), [network](const Count& c) { return c.network == network; });
    if (count == counts.end())
        return;
    count->rx = std::max<qint64>(0, count->rx - rx);
    count->tx = std::max<qint64>(0, count->tx - tx);
    if (count->rx == 0 && count->tx == 0)
        counts.erase(count);
    if (counts.empty())
        days.erase(found);
}

const NetworkUsageStore::Count* NetworkUsageStore::mobilePart(const QString& day, int network) const
{
    const auto found = m_mobile.find(day);
    if (found == m_mobile.end())
        return nullptr;
    const auto count = std::find_if(found->second.begin(), found->second.end(),
                                    [network](const Count& c) { return c.network == network; });
    return count == found->second.end() ? nullptr : &*count;
}

std::array<NetworkUsageStore::DayCounts*, 2> NetworkUsageStore::mapsOf(CountedAs side)
{
    switch (side) {
    case CountedAs::shared:
        return {&m_shared, nullptr};
    case CountedAs::mobile:
        return {&m_days, &m_mobile}; // a mobile count is part of the network's day
    case CountedAs::wifiEthernet:
        break;
    }
    return {&m_days, nullptr};
}

void NetworkUsageStore::countOn(CountedAs side, const QString& day, int network, qint64 rx, qint64 tx)
{
    for (DayCounts* days : mapsOf(side)) {
        if (days)
            addCount(*days, day, network, rx, tx);
    }
}

void NetworkUsageStore::uncountOn(CountedAs side, const QString& day, int network, qint64 rx, qint64 tx)
{
    for (DayCounts* days : mapsOf(side)) {
        if (days)
            takeCount(*days, day, network, rx, tx);
    }
}

void NetworkUsageStore::add(const QString& day, const KnownNetwork& network, qint64 rx, qint64 tx, CountedAs side)
{
    if (network.id.isEmpty())
        return;
    KnownNetwork first = network;
    first.firstSeen = first.lastSeen = day;
    const int index = indexOf(first);
    KnownNetwork& known = m_networks[size_t(index)];
    // What the network is called now, and the span of days it was seen on.
    KnownNetwork noted = known;
    noted.name = network.name;
    noted.type = network.type;
    noted.firstSeen = std::min(known.firstSeen, day);
    noted.lastSeen = std::max(known.lastSeen, day);
    noted.mobileLink = network.mobileLink;
    if (!network.identity.isEmpty() && noted.identity != network.identity) {
        noted.identity = network.identity;
        if (!m_byIdentity.contains(network.identity))
            m_byIdentity.insert(network.identity, index);
    }
    if (noted != known) {
        known = std::move(noted);
        m_writer.markDirty();
    }
    if (rx == 0 && tx == 0)
        return;
    countOn(side, day, index, rx, tx);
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
        for (const Count& count : it->second) {
            const Count* mobile = mobilePart(it->first, count.network);
            usage.append({it->first, m_networks[size_t(count.network)].id, count.rx, count.tx, mobile ? mobile->rx : 0,
                          mobile ? mobile->tx : 0});
        }
    }
    return usage;
}

QList<DailyUsage> NetworkUsageStore::days(const QSet<QString>& ids, const QString& from, const QString& to) const
{
    QSet<int> wanted;
    for (const QString& id : ids) {
        if (const auto found = m_index.constFind(id); found != m_index.cend())
            wanted.insert(*found);
    }
    QList<DailyUsage> days;
    if (to < from || wanted.isEmpty())
        return days;
    for (auto it = m_days.lower_bound(from); it != m_days.end() && it->first <= to; ++it) {
        DailyUsage day{it->first};
        bool used = false;
        for (const Count& count : it->second) {
            if (!wanted.contains(count.network))
                continue;
            const Count* mobile = mobilePart(it->first, count.network);
            const qint64 mobileRx = mobile ? std::min(mobile->rx, count.rx) : 0;
            const qint64 mobileTx = mobile ? std::min(mobile->tx, count.tx) : 0;
            day.mobileRx = saturatingAdd(day.mobileRx, mobileRx);
            day.mobileTx = saturatingAdd(day.mobileTx, mobileTx);
            day.wifiRx = saturatingAdd(day.wifiRx, count.rx - mobileRx);
            day.wifiTx = saturatingAdd(day.wifiTx, count.tx - mobileTx);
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
        for (auto it = m_shared.lower_bound(from); it != m_shared.end() && it->first <= to; ++it) {
            for (const Count& count : it->second) {
                NetworkTotal& total = totals[size_t(count.network)];
                total.sharedRx = saturatingAdd(total.sharedRx, count.rx);
                total.sharedTx = saturatingAdd(total.sharedTx, count.tx);
            }
        }
    }
    std::stable_sort(totals.begin(), totals.end(),
                     [](const NetworkTotal& a, const NetworkTotal& b) { return a.total() > b.total(); });
    QList<NetworkTotal> shown;
    for (NetworkTotal& total : totals) {
        if (withIdle || total.total() > 0 || total.sharedRx > 0 || total.sharedTx > 0)
            shown.append(std::move(total));
    }
    return shown;
}

qint64 NetworkTotal::total() const
{
    return saturatingAdd(rx, tx);
}

void NetworkUsageStore::assignSides(const std::function<bool(const QString& day, const KnownNetwork&)>& mobile)
{
    m_mobile.clear();
    for (const auto& [day, counts] : m_days) {
        for (const Count& count : counts) {
            if (mobile(day, m_networks[size_t(count.network)]))
                addCount(m_mobile, day, count.network, count.rx, count.tx);
        }
    }
    m_sidesUnknown = false;
    m_writer.markDirty();
}

void NetworkUsageStore::forget(const QString& id)
{
    const auto found = m_index.constFind(id);
    if (found == m_index.cend())
        return;
    const int gone = *found;
    m_networks.erase(m_networks.begin() + gone);
    reindex();
    for (DayCounts* days : {&m_days, &m_mobile, &m_shared}) {
        for (auto day = days->begin(); day != days->end();) {
            std::vector<Count>& counts = day->second;
            counts.erase(
                std::remove_if(counts.begin(), counts.end(), [gone](const Count& c) { return c.network == gone; }),
                counts.end());
            for (Count& count : counts) {
                if (count.network > gone)
                    --count.network;
            }
            day = counts.empty() ? days->erase(day) : std::next(day);
        }
    }
    m_writer.markDirty();
}

std::vector<NetworkUsageStore::Merged::Moved> NetworkUsageStore::countsOfNetwork(int network) const
{
    // A mobile part is told apart from the rest of its day: each byte is moved once, on its side.
    std::vector<Merged::Moved> moved;
    for (const auto& [day, counts] : m_days) {
        for (const Count& count : counts) {
            if (count.network != network)
                continue;
            const Count* mobile = mobilePart(day, network);
            const qint64 mobileRx = mobile ? std::min(mobile->rx, count.rx) : 0;
            const qint64 mobileTx = mobile ? std::min(mobile->tx, count.tx) : 0;
            if (count.rx > mobileRx || count.tx > mobileTx)
                moved.push_back({CountedAs::wifiEthernet, day, count.rx - mobileRx, count.tx - mobileTx});
            if (mobileRx > 0 || mobileTx > 0)
                moved.push_back({CountedAs::mobile, day, mobileRx, mobileTx});
        }
    }
    for (const auto& [day, counts] : m_shared) {
        for (const Count& count : counts) {
            if (count.network == network)
                moved.push_back({CountedAs::shared, day, count.rx, count.tx});
        }
    }
    return moved;
}

void NetworkUsageStore::mergeInto(const QString& fromId, const KnownNetwork& into)
{
    // Only the entry of that very id: an id that is an alias now names the entry it went into.
    const int from = m_index.value(fromId, -1);
    if (from < 0 || m_networks[size_t(from)].id != fromId || fromId == resolve(into).id)
        return;
    const std::vector<Merged::Moved> moved = countsOfNetwork(from);
    forget(fromId);
    for (const Merged::Moved& count : moved)
        add(count.day, into, count.rx, count.tx, count.side);
}

std::optional<NetworkUsageStore::Merged> NetworkUsageStore::merge(const QString& fromId, const QString& intoId)
{
    const auto from = m_index.constFind(fromId);
    const auto into = m_index.constFind(intoId);
    if (from == m_index.cend() || into == m_index.cend() || *from == *into)
        return std::nullopt;
    Merged merged{m_networks[size_t(*from)], *from, m_networks[size_t(*into)].id, m_networks[size_t(*into)], {},
                  countsOfNetwork(*from)};
    forget(merged.from.id);
    const int survivor = m_index.value(merged.into);
    for (const Merged::Moved& count : merged.moved)
        countOn(count.side, count.day, survivor, count.rx, count.tx);
    KnownNetwork& kept = m_networks[size_t(survivor)];
    kept.aliases.append(merged.from.id);
    kept.aliases.append(merged.from.aliases);
    if (!merged.from.firstSeen.isEmpty())
        kept.firstSeen = std::min(kept.firstSeen, merged.from.firstSeen);
    kept.lastSeen = std::max(kept.lastSeen, merged.from.lastSeen);
    if (kept.identity.isEmpty())
        kept.identity = merged.from.identity;
    merged.intoLastAfter = kept.lastSeen;
    reindex();
    m_writer.markDirty();
    return merged;
}

bool NetworkUsageStore::unmerge(const Merged& merged)
{
    const auto into = m_index.constFind(merged.into);
    if (into == m_index.cend() || m_networks[size_t(*into)].id != merged.into)
        return false;
    const int survivor = *into;
    for (const Merged::Moved& count : merged.moved)
        uncountOn(count.side, count.day, survivor, count.rx, count.tx);
    KnownNetwork& kept = m_networks[size_t(survivor)];
    const QString lastNow = kept.lastSeen;
    QStringList aliases = merged.intoBefore.aliases;
    // Aliases it gained since (another profile of its identity) stay its own.
    for (const QString& alias : kept.aliases) {
        if (!aliases.contains(alias) && alias != merged.from.id && !merged.from.aliases.contains(alias))
            aliases.append(alias);
    }
    kept.aliases = aliases;
    if (merged.intoBefore.identity.isEmpty() && kept.identity == merged.from.identity)
        kept.identity.clear(); // it came with the merge
    kept.firstSeen = merged.intoBefore.firstSeen;
    kept.lastSeen = lastNow == merged.intoLastAfter ? merged.intoBefore.lastSeen : lastNow;
    // Back in its place: the entries after it, and the days naming them, move up one.
    const int back = std::clamp(merged.fromIndex, 0, int(m_networks.size()));
    m_networks.insert(m_networks.begin() + back, merged.from);
    for (DayCounts* days : {&m_days, &m_mobile, &m_shared}) {
        for (auto& [day, counts] : *days) {
            for (Count& count : counts) {
                if (count.network >= back)
                    ++count.network;
            }
        }
    }
    reindex();
    for (const Merged::Moved& count : merged.moved)
        countOn(count.side, count.day, back, count.rx, count.tx);
    m_writer.markDirty();
    return true;
}

int NetworkUsageStore::keepDays(const std::function<bool(const QString& day)>& keep)
{
    const int dropped = int(std::erase_if(m_days, [&keep](const auto& day) { return !keep(day.first); }));
    std::erase_if(m_mobile, [this](const auto& day) { return !m_days.contains(day.first); });
    std::erase_if(m_shared, [&keep](const auto& day) { return !keep(day.first); });
    if (dropped > 0)
        m_writer.markDirty();
    return dropped;
}

void NetworkUsageStore::reset()
{
    m_networks.clear();
    m_index.clear();
    m_byIdentity.clear();
    m_days.clear();
    m_mobile.clear();
    m_shared.clear();
    m_sidesUnknown = false;
}

void NetworkUsageStore::clear()
{
    reset();
    m_writer.markDirty();
}

void NetworkUsageStore::appendDays(QByteArray& out, const DayCounts& days)
{
    out += '{';
    bool first = true;
    for (const auto& [day, counts] : days) {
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
    out += '}';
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
        if (!network.identity.isEmpty()) {
            out += ",\"identity\":";
            appendJsonText(out, network.identity);
        }
        if (!network.aliases.isEmpty()) {
            out += ",\"aliases\":[";
            for (qsizetype a = 0; a < network.aliases.size(); ++a) {
                if (a > 0)
                    out += ',';
                appendJsonText(out, network.aliases[a]);
            }
            out += ']';
        }
        out += '}';
    }
    out += "],\"days\":";
    appendDays(out, m_days);
    out += ",\"mobile\":";
    appendDays(out, m_mobile);
    out += ",\"shared\":";
    appendDays(out, m_shared);
    out += '}';
    return out;
}

QCoro::Task<WriteResult> NetworkUsageStore::save()
{
    return m_writer.save([this] { return encode(); });
}
