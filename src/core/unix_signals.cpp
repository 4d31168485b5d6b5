#include "core/unix_signals.h"

#include <QSocketNotifier>

#include <csignal>
#include <utility>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void forward(int signal)
{
    // Only async-signal-safe calls here: hand the signal to the event loop.
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

void onTerminationSignal(QObject* context, std::function<void()> onSignal)
{
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    // The notifier (and what `onSignal` holds) goes with the context.
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onSignal = std::move(onSignal)] {
        char byte = 0;
        if (::read(signalPipe[0], &byte, 1) == 1)
            onSignal();
    });
    QObject::connect(notifier, &QObject::destroyed, [] {
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        ::close(std::exchange(signalPipe[0], -1));
        ::close(std::exchange(signalPipe[1], -1));
    });
    struct sigaction action {
    };
    action.sa_handler = forward;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}
