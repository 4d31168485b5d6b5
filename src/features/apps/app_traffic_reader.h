#pragma once

#include "desktop/counter_delta.h"
#include "desktop/net_interfaces.h"
#include "features/apps/app_traffic.h"
#include "features/apps/socket_owners.h"
#include "features/apps/tcp_socket_diag.h"

#include <chrono>
#include <functional>
#include <optional>

/// One interval's traffic by application, and how long the interval was.
struct TrafficInterval {
    TrafficSplit split;
    double seconds = 0;
};

/// Which of the user's applications use the network now: every TCP socket's counters, the
/// process holding it and the interfaces' counters, read together and compared with the last
/// reading. Sockets between local addresses never cross an interface and are left out. Runs
/// on any one thread at a time; keeps nothing on disk.
class AppTrafficReader
{
public:
    /// The counted interfaces, read the way the meter reads them.
    using InterfaceSource = std::function<NetSnapshot()>;

    static constexpr int kReadAttempts = 3;

    explicit AppTrafficReader(InterfaceSource interfaces = {}, QString procDir = QStringLiteral("/proc"));

    /// One reading; none the first time (it sets the baseline). Throws std::system_error when
    /// the sockets or the interfaces cannot be read.
    std::optional<TrafficInterval> read();

private:
    TcpSocketDiag m_diag;
    SocketOwners m_owners;
    InterfaceSource m_interfaces;
    std::optional<LinuxNetReader> m_netReader;
    CounterBaseline m_baseline;
    AppTrafficCounter m_counter;
    std::chrono::steady_clock::time_point m_last;
};
