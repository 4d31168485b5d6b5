#include "features/apps/tcp_socket_diag.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// TCP states, as the kernel numbers them (include/net/tcp_states.h).
constexpr int kFinWait2 = 5;
constexpr int kTimeWait = 6;
constexpr int kCloseWait = 8;
constexpr int kLastAck = 9;
constexpr int kClosing = 11;

[[noreturn]] void fail(const char* what, int error = errno)
{
    throw std::system_error(error, std::generic_category(), what);
}

bool isLoopback(int family, const __be32 address[4])
{
    if (family == AF_INET)
        return (ntohl(address[0]) >> 24) == 127;
    // ::1, or an IPv4 loopback address in its IPv6 form (::ffff:127.x.y.z).
    if (address[0] == 0 && address[1] == 0 && address[2] == 0 && address[3] == htonl(1))
        return true;
    return address[0] == 0 && address[1] == 0 && address[2] == htonl(0xffff) && (ntohl(address[3]) >> 24) == 127;
}

} // namespace

TcpSocketDiag::TcpSocketDiag()
    : m_socket(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG)), m_buffer(kBufferSize)
{
    if (m_socket < 0)
        fail("Could not open the socket diagnostics");
}

TcpSocketDiag::~TcpSocketDiag()
{
    ::close(m_socket);
}

std::vector<TcpSocketBytes> TcpSocketDiag::dump()
{
    std::vector<TcpSocketBytes> sockets;
    dumpFamily(AF_INET, sockets);
    dumpFamily(AF_INET6, sockets);
    return sockets;
}

void TcpSocketDiag::dumpFamily(int family, std::vector<TcpSocketBytes>& out)
{
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    message.header.nlmsg_seq = ++m_sequence;
    message.request.sdiag_family = quint8(family);
    message.request.sdiag_protocol = IPPROTO_TCP;
    // Every state but listening; TIME_WAIT answers without counters and is skipped below.
    message.request.idiag_states = ~(1U << 10) & 0xfff; // TCP_LISTEN is state 10
    message.request.idiag_ext = 1U << (INET_DIAG_INFO - 1);
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(m_socket, &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) < 0)
        fail("Could not ask for the socket list");

    for (;;) {
        const ssize_t received = ::recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
        if (received < 0 && errno == EINTR)
            continue;
        if (received < 0)
            fail("Could not read the socket list");
        int left = int(received);
        for (auto* header = reinterpret_cast<nlmsghdr*>(m_buffer.data()); NLMSG_OK(header, left);
             header = NLMSG_NEXT(header, left)) {
            if (header->nlmsg_seq != m_sequence)
                continue; // an answer to an earlier, abandoned dump
            if (header->nlmsg_type == NLMSG_DONE)
                return;
            if (header->nlmsg_type == NLMSG_ERROR) {
                const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(header));
                fail("The kernel refused the socket list", -error->error);
            }
            if (header->nlmsg_type != SOCK_DIAG_BY_FAMILY || header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
                continue;
            const auto* socket = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
            // The attributes follow the message; only INET_DIAG_INFO (tcp_info) is wanted.
            int attributesLeft = int(header->nlmsg_len - NLMSG_LENGTH(sizeof(inet_diag_msg)));
            const tcp_info* info = nullptr;
            for (auto* attribute = reinterpret_cast<const rtattr*>(socket + 1); RTA_OK(attribute, attributesLeft);
                 attribute = RTA_NEXT(attribute, attributesLeft)) {
                constexpr std::size_t needed = offsetof(tcp_info, tcpi_bytes_received) + sizeof(__u64);
                if (attribute->rta_type == INET_DIAG_INFO && RTA_PAYLOAD(attribute) >= needed)
                    info = static_cast<const tcp_info*>(RTA_DATA(attribute));
            }
            if (!info)
                continue;
            TcpSocketBytes bytes;
            std::memcpy(&bytes.cookie, socket->id.idiag_cookie, sizeof bytes.cookie);
            bytes.inode = socket->idiag_inode;
            bytes.uid = socket->idiag_uid;
            // Read through memcpy: the attribute need not be aligned for 64-bit fields.
            std::memcpy(&bytes.received, reinterpret_cast<const char*>(info) + offsetof(tcp_info, tcpi_bytes_received),
                        sizeof bytes.received);
            std::memcpy(&bytes.acked, reinterpret_cast<const char*>(info) + offsetof(tcp_info, tcpi_bytes_acked),
                        sizeof bytes.acked);
            // Sequence numbers count the SYN and the FIN, which carry no byte: the acknowledged
            // SYN, and the peer's FIN once received (our own once acknowledged), come off.
            const int state = socket->idiag_state;
            if (bytes.acked > 0)
                --bytes.acked;
            if (bytes.acked > 0 && (state == kFinWait2 || state == kTimeWait))
                --bytes.acked;
            if (bytes.received > 0 && (state == kCloseWait || state == kLastAck || state == kClosing))
                --bytes.received;
            bytes.loopback = isLoopback(socket->idiag_family, socket->id.idiag_dst);
            out.push_back(bytes);
        }
    }
}
