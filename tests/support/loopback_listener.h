#pragma once

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

/// A TCP socket listening on 127.0.0.1 at a free port, closed with the object. `receiveBuffer`
/// (bytes, 0 for the default) is set before listening, so accepted connections inherit it.
class LoopbackListener
{
public:
    explicit LoopbackListener(int backlog = 16, int receiveBuffer = 0)
    {
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof m_address;
        if (receiveBuffer > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        m_ok = m_fd >= 0 && ::bind(m_fd, address(), length) == 0 && ::listen(m_fd, backlog) == 0 &&
               ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&m_address), &length) == 0;
    }
    ~LoopbackListener() { ::close(m_fd); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    bool ok() const { return m_ok; }
    int fd() const { return m_fd; }
    quint16 port() const { return ntohs(m_address.sin_port); }
    const sockaddr* address() const { return reinterpret_cast<const sockaddr*>(&m_address); }
    static constexpr socklen_t kAddressLength = sizeof(sockaddr_in);

    /// A client connected to it (blocking connect; the caller closes it), or -1.
    int connectClient(bool nonBlocking = false) const
    {
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
        if (::connect(client, address(), kAddressLength) != 0 && !nonBlocking) {
            ::close(client);
            return -1;
        }
        return client;
    }

private:
    int m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in m_address{};
    bool m_ok = false;
};
