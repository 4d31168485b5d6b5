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

void NetworkUsageStore::mergeInto(const QString& fromId, const KnownNetwork& into)
{
    const auto found = m_index.constFind(fromId);
    if (found == m_index.cend() || fromId == into.id)
        return;
    const int from = *found;
    std::vector<std::pair<QString, Count>> moved;
    for (const auto& [day, counts] : m_days) {
        for (const Count& count : counts) {
            if (count.network == from)
                moved.push_back({day, count});
        }
    }
    forget(fromId);
    for (const auto& [day, count] : moved)
        add(day, into, count.rx, count.tx);
}

int NetworkUsageStore::keepDays(const std::function<bool(const QString& day)>& keep)
{
    const int dropped = int(std::erase_if(m_days, [&keep](const auto& day) { return !keep(day.first); }));
    if (dropped > 0)
        m_writer.markDirty();
    return dropped;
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
