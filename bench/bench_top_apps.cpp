// One reading of which apps use the network, over 500 established TCP sockets of this process,
// beside `ss -tinp` over the same sockets in the same run (the tool that reads the same kernel
// source and also maps sockets to processes): CPU time per pass, medians of several passes.
// The sockets connect to a non-loopback address (fd00::1 on the loopback of a network namespace
// of its own), so that the reader attributes them as it would real traffic. Needs root and `ip`;
// skips without.
//
//   bench_top_apps            makes the namespace and runs itself inside it
//   bench_top_apps inside     the measurement

#include "bench_support.h"
#include "features/apps/app_traffic_reader.h"

#include <QCoreApplication>
#include <QProcess>

#include <arpa/inet.h>
#include <ctime>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kConnections = 250; // 500 sockets: both ends are this process's
constexpr int kRounds = 9;

double processCpu()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double childrenCpu()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<int> connectAll()
{
    std::vector<int> sockets;
    const int listener = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    inet_pton(AF_INET6, "fd00::1", &address.sin6_addr);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 512) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("listen on fd00::1");
        std::exit(1);
    }
    for (int i = 0; i < kConnections; ++i) {
        const int client = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), length) != 0) {
            std::perror("connect");
            std::exit(1);
        }
        const int server = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        // A little traffic, so that the counters are not all zero.
        const char hello[] = "hello";
        ::send(client, hello, sizeof hello, 0);
        sockets.push_back(client);
        sockets.push_back(server);
    }
    ::close(listener);
    return sockets;
}

/// `ss -tinp`, and the lines of its answer parsed into (inode-less) socket rows with their
/// process: what a tool built on it would do each pass.
int ssPass(const QString& ss)
{
    QProcess process;
    process.start(ss, {QStringLiteral("-tinpH")});
    process.waitForFinished(30000);
    int attributed = 0;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype users = line.indexOf("users:((\"");
        if (users >= 0 && line.indexOf('"', users + 9) > users)
            ++attributed;
    }
    return attributed;
}

int inside()
{
    const QString ss = bench::systemTool(QStringLiteral("ss"));
    if (ss.isEmpty()) {
        std::printf("Top apps: skipped (no ss to compare with)\n");
        return 0;
    }
    const std::vector<int> sockets = connectAll();
    const AppTrafficReader::InterfaceSource noInterfaces = [] { return NetSnapshot{}; };

    std::vector<double> cold, warm, reference;
    int attributedByTool = 0;
    for (int round = 0; round < kRounds; ++round) {
        double start = processCpu();
        AppTrafficReader reader(noInterfaces);
        reader.read(); // the baseline: the sockets, and their owners looked up in /proc
        cold.push_back(processCpu() - start);

        start = processCpu();
        reader.read(); // the steady pass: the owners are known
        warm.push_back(processCpu() - start);

        start = processCpu();
        const double children = childrenCpu();
        attributedByTool = ssPass(ss);
        reference.push_back(processCpu() - start + childrenCpu() - children);
    }
    const double ref = median(reference);
    std::printf("Top apps over %zu established sockets (%d with a process in ss's answer), medians of %d passes\n",
                sockets.size(), attributedByTool, kRounds);
    std::printf("  reader, first pass (owners looked up): %.2f ms CPU | ss -tinp and parsing: %.2f ms CPU | "
                "%.2fx (goal <= 0.5)\n",
                median(cold) * 1e3, ref * 1e3, median(cold) / ref);
    std::printf("  reader, steady pass:                   %.2f ms CPU | ss -tinp and parsing: %.2f ms CPU | "
                "%.2fx (goal <= 0.5)\n",
                median(warm) * 1e3, ref * 1e3, median(warm) / ref);
    for (const int fd : sockets)
        ::close(fd);
    return 0;
}


} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == u"inside")
        return inside();
    const QString ip = bench::systemTool(QStringLiteral("ip"));
    const QString ns = QStringLiteral("korvane-bench-top-%1").arg(QCoreApplication::applicationPid());
    if (::geteuid() != 0 || ip.isEmpty() || !bench::runCommand({ip, "netns", "add", ns})) {
        std::printf("Top apps: skipped (needs root and ip netns)\n");
        return 0;
    }
    bench::runCommand({ip, "netns", "exec", ns, ip, "link", "set", "lo", "up"});
    bench::runCommand({ip, "netns", "exec", ns, ip, "-6", "addr", "add", "fd00::1/128", "dev", "lo", "nodad"});
    const bool ok = bench::runCommand({ip, "netns", "exec", ns, QCoreApplication::applicationFilePath(), "inside"});
    bench::runCommand({ip, "netns", "delete", ns});
    return ok ? 0 : 1;
}
