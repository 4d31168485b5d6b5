// fetch_helper <address> <port> <name> <bytes>: asks a test server for <bytes> bytes under
// <name>, reads them to the end, keeps the connection a while longer (so that a reader ticking
// beside it sees the socket's last count), and prints how many bytes came.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: fetch_helper <address> <port> <name> <bytes>\n");
        return 2;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(argv[1], argv[2], &hints, &found) != 0 || !found) {
        std::fprintf(stderr, "fetch_helper: cannot resolve %s\n", argv[1]);
        return 1;
    }
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
        std::perror("fetch_helper: connect");
        return 1;
    }
    ::freeaddrinfo(found);
    const std::string request = std::string(argv[3]) + " " + argv[4] + "\n";
    if (::send(fd, request.data(), request.size(), 0) != ssize_t(request.size())) {
        std::perror("fetch_helper: send");
        return 1;
    }
    long long received = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0) {
            std::perror("fetch_helper: recv");
            return 1;
        }
        if (n == 0)
            break;
        received += n;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::close(fd);
    std::printf("%lld\n", received);
    return received == std::atoll(argv[4]) ? 0 : 1;
}
