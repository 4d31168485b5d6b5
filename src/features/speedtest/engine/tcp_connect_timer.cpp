/*
 * Starts a TCP connect on a non-blocking socket and measures how long it takes to settle. The
 * address is first written as a sockaddr, whose family also picks the socket's. A connect still in
 * progress is waited for with poll, on the socket and on the cancel descriptor together, until a
 * fixed deadline. The socket's pending error then tells a made connection from a failed one.
 */
#include "features/speedtest/engine/tcp_connect_timer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

socklen_t socketAddress(const QHostAddress& address, quint16 port, sockaddr_storage& storage)
{
    storage = {};
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, bytes.c, 16);
        in6->sin6_scope_id = address.scopeId().toUInt();
        return sizeof(sockaddr_in6);
    }
    auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
    in4->sin_family = AF_INET;
    in4->sin_port = htons(port);
    in4->sin_addr.s_addr = htonl(address.toIPv4Address());
    return sizeof(sockaddr_in);
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/// Closes the socket however the attempt ends.
struct SocketHolder {
    int fd;
    ~SocketHolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

ConnectOutcome timedConnect(const QHostAddress& address, quint16 port, std::chrono::milliseconds timeout,
                            int cancelFd)
{
    sockaddr_storage storage;
    const socklen_t length = socketAddress(address, port, storage);
    const SocketHolder socket{::socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
    if (socket.fd < 0)
        return {-1, errorText(errno)};

    const auto start = SteadyClock::now();
    const auto deadline = start + timeout;
    if (::connect(socket.fd, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
        if (errno != EINPROGRESS)
            return {-1, errorText(errno)};
        for (;;) {
            // Worked out afresh each round, so a signal cannot extend the deadline. Rounding up
            // matters: 0.4 ms left becomes 1, where truncation would give 0 and time out early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
            if (left.count() <= 0)
                return {-1, QStringLiteral("Connection timed out")};
            pollfd waiting[2] = {{socket.fd, POLLOUT, 0}, {cancelFd, POLLIN, 0}};
            const int ready = ::poll(waiting, cancelFd >= 0 ? 2 : 1, int(left.count()));
            if (ready < 0 && errno == EINTR)
                continue; // a signal is not the connection
            if (ready < 0)
                return {-1, errorText(errno)};
            // Looked at before the socket, so a cancel wins when both are ready.
            if (cancelFd >= 0 && waiting[1].revents)
                return {-1, {}};
            if (waiting[0].revents)
                break;
        }
        // A failed connect also wakes poll, so SO_ERROR, 0 on success, settles the outcome.
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            error = errno;
        if (error != 0)
            return {-1, errorText(error)};
    }
    const auto end = SteadyClock::now();
    return {std::chrono::duration_cast<std::chrono::microseconds>(end - start).count(), {}};
}
