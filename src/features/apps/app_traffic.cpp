#include "features/apps/app_traffic.h"

#include <QHash>

#include <algorithm>

std::optional<TrafficSplit> AppTrafficCounter::add(const std::vector<SocketSample>& sockets, qint64 interfaceRx,
                                                   qint64 interfaceTx)
{
    std::unordered_map<quint64, Seen> seen;
    seen.reserve(sockets.size());
    QHash<QString, AppBytes> byApp;
    for (const SocketSample& socket : sockets) {
        seen[socket.cookie] = {socket.received, socket.acked};
        if (!m_started || socket.app.isEmpty())
            continue;
        Seen before;
        if (const auto found = m_seen.find(socket.cookie); found != m_seen.end())
            before = found->second;
        const auto grown = [](quint64 now, quint64 then) { return qint64(now >= then ? now - then : now); };
        const qint64 rx = grown(socket.received, before.received);
        const qint64 tx = grown(socket.acked, before.acked);
        if (rx == 0 && tx == 0)
            continue;
        AppBytes& app = byApp[socket.app];
        app.app = socket.app;
        app.rx += rx;
        app.tx += tx;
    }
    m_seen = std::move(seen);
    if (!std::exchange(m_started, true))
        return std::nullopt;

    TrafficSplit split;
    split.apps = byApp.values();
    std::sort(split.apps.begin(), split.apps.end(), [](const AppBytes& a, const AppBytes& b) {
        const qint64 left = a.rx + a.tx, right = b.rx + b.tx;
        return left != right ? left > right : a.app < b.app;
    });
    qint64 attributedRx = 0, attributedTx = 0;
    for (const AppBytes& app : split.apps) {
        attributedRx += app.rx;
        attributedTx += app.tx;
    }
    split.interfaceRx = interfaceRx;
    split.interfaceTx = interfaceTx;
    split.otherRx = std::max<qint64>(0, interfaceRx - attributedRx);
    split.otherTx = std::max<qint64>(0, interfaceTx - attributedTx);
    return split;
}
