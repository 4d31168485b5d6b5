#include "core/unix_signals.h"

#include <QSocketNotifier>

#include <csignal>
#include <memory>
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
    static bool listening = false;
    // The pipe stays for the life of the process: a handler running on another thread may still
    // write to it after the context went.
    if (listening || (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0))
        return;
    listening = true;
    // The notifier (and what `onSignal` holds) goes with the context.
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onSignal = std::move(onSignal)] {
        char byte = 0;
        if (::read(signalPipe[0], &byte, 1) == 1)
            onSignal();
    });
    struct sigaction action {
    };
    action.sa_handler = forward;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    auto before = std::make_shared<std::pair<struct sigaction, struct sigaction>>();
    ::sigaction(SIGINT, &action, &before->first);
    ::sigaction(SIGTERM, &action, &before->second);
    // Once the context is gone, both signals do what they did before (end the process, or
    // nothing for a background job that ignores SIGINT).
    QObject::connect(notifier, &QObject::destroyed, [before] {
        ::sigaction(SIGINT, &before->first, nullptr);
        ::sigaction(SIGTERM, &before->second, nullptr);
        listening = false;
    });
}
