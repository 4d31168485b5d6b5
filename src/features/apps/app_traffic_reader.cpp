#include "features/apps/app_traffic_reader.h"

AppTrafficReader::AppTrafficReader(InterfaceSource interfaces, QString procDir)
    : m_owners(std::move(procDir)), m_interfaces(std::move(interfaces))
{
    if (!m_interfaces) {
        m_netReader.emplace();
        m_interfaces = [this] { return m_netReader->read(); };
    }
}

std::optional<TrafficInterval> AppTrafficReader::read()
{
    // The sockets and the interfaces cannot be read at one instant: bytes arriving in between
    // would count on one side in this interval and on the other in the next. Read the interfaces
    // around the sockets until nothing moved meanwhile (a few tries at most on a busy link).
    NetSnapshot interfaces = m_interfaces();
    std::vector<TcpSocketBytes> sockets;
    for (int attempt = 0;; ++attempt) {
        sockets = m_diag.dump();
        NetSnapshot after = m_interfaces();
        const bool still = after.interfaces == interfaces.interfaces;
        interfaces = std::move(after);
        if (still || attempt == kReadAttempts - 1)
            break;
    }
    const auto now = std::chrono::steady_clock::now();

    const uid_t user = ::getuid();
    std::vector<quint64> own;
    for (const TcpSocketBytes& socket : sockets) {
        if (!socket.loopback && socket.uid == user)
            own.push_back(socket.inode);
    }
    m_owners.update(own);
    std::vector<SocketSample> samples;
    samples.reserve(sockets.size());
    for (const TcpSocketBytes& socket : sockets) {
        if (socket.loopback)
            continue;
        const QString app = socket.uid == user ? m_owners.appOf(socket.inode) : QString();
        samples.push_back({socket.cookie, app, socket.received, socket.acked});
    }

    const CounterDelta moved = counterDelta(m_baseline, interfaces, std::nullopt);
    m_baseline = baselineOf(interfaces);
    const std::optional<TrafficSplit> split = m_counter.add(samples, moved.rx(), moved.tx());
    const double seconds = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    if (!split || seconds <= 0)
        return std::nullopt;

    return TrafficInterval{*split, seconds};
}
