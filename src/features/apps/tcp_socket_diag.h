#pragma once

#include <QtGlobal>

#include <vector>

/// One TCP socket as the kernel's socket diagnostics report it.
struct TcpSocketBytes {
    quint64 cookie = 0;   ///< unique for the socket's lifetime
    quint64 inode = 0;    ///< 0 for sockets no process holds any more
    quint32 uid = 0;      ///< the owner
    quint64 received = 0; ///< payload bytes received (tcpi_bytes_received)
    quint64 acked = 0;    ///< payload bytes sent and acknowledged (tcpi_bytes_acked)
    bool loopback = false; ///< between two local addresses: never crosses an interface
    bool operator==(const TcpSocketBytes&) const = default;
};

/// Every TCP socket of this network namespace, IPv4 and IPv6, with its byte counters, from one
/// NETLINK_SOCK_DIAG dump per family (what `ss -ti` reads). Needs no privilege. Listening
/// sockets and sockets without counters (those in TIME_WAIT) are left out.
class TcpSocketDiag
{
public:
    /// Throws std::system_error when the netlink socket cannot be made.
    TcpSocketDiag();
    ~TcpSocketDiag();
    TcpSocketDiag(const TcpSocketDiag&) = delete;
    TcpSocketDiag& operator=(const TcpSocketDiag&) = delete;

    /// Throws std::system_error when the kernel refuses or cuts the dump.
    std::vector<TcpSocketBytes> dump();

private:
    void dumpFamily(int family, std::vector<TcpSocketBytes>& out);

    int m_socket;
    quint32 m_sequence = 0;
    std::vector<char> m_buffer;
};
