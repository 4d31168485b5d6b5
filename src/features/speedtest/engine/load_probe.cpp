/*
 * Times TCP connects one after another on a separate thread and reduces them to one latency
 * figure. The eventfd ends both the pause between connects and a connect under way, while the
 * atomic flag ends the loop between them. Samples are handed over without a lock, because the
 * thread has been joined before they are read.
 */
#include "features/speedtest/engine/load_probe.h"

#include "core/app_log.h"
#include "features/speedtest/engine/latency_math.h"
#include "features/speedtest/engine/tcp_connect_timer.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

using SteadyClock = std::chrono::steady_clock;

LoadProbe::LoadProbe(QHostAddress address, quint16 port, std::chrono::milliseconds timeout)
    : m_cancel(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    // Checked before the thread starts: the destructor does not run after a throw here, so a
    // running thread would be left unjoined.
    if (m_cancel < 0)
        throw std::system_error(errno, std::generic_category(), "Could not make the latency probe");
    m_thread = std::thread(&LoadProbe::run, this, std::move(address), port, timeout);
}

LoadProbe::~LoadProbe()
{
    // The thread uses the descriptor until it is joined, so closing must come second. After an
    // earlier stop this call does nothing.
    stop();
    ::close(m_cancel);
}

std::vector<LoadProbe::Sample> LoadProbe::stop()
{
    if (!m_thread.joinable())
        return {};
    m_stopping = true; // also ends it when the wake-up below cannot be sent
    const std::uint64_t one = 1;
    if (::write(m_cancel, &one, sizeof one) != sizeof one)
        AppLog::instance().w(QStringLiteral("Could not stop the latency probe: %1").arg(std::strerror(errno)));
    m_thread.join();
    return std::exchange(m_samples, {});
}

void LoadProbe::run(QHostAddress address, quint16 port, std::chrono::milliseconds timeout)
{
    pthread_setname_np(pthread_self(), "latency probe");
    const auto started = SteadyClock::now();
    auto next = started;
    while (!m_stopping) {
        const auto now = SteadyClock::now();
        if (next > now) {
            pollfd cancel{m_cancel, POLLIN, 0};
            // Rounded up: with 0.4 ms left, rounding down would poll with a zero timeout and spin
            // until the time came.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now);
            const int ready = ::poll(&cancel, 1, int(wait.count()));
            if (ready > 0 || (ready < 0 && errno != EINTR))
                return;
            // Interrupted by a signal: the loop works out the remaining wait afresh. On a plain
            // timeout it goes on to the connect.
            if (ready != 0)
                continue;
        }
        const auto begun = SteadyClock::now();
        const ConnectOutcome outcome = timedConnect(address, port, timeout, m_cancel);
        // A connect that fails with an error leaves no sample and does not end the probe; the next
        // is still due an interval after this one began.
        if (outcome.micros >= 0) {
            m_samples.push_back(
                {std::chrono::duration_cast<std::chrono::microseconds>(begun - started), double(outcome.micros) / 1000.0});
        } else if (outcome.error.isEmpty()) {
            return; // stopped
        }
        // A slow connect is followed by the next one at once: a sample every interval at most.
        next = begun + kInterval;
    }
}

std::optional<double> LoadProbe::loadedLatency(const std::vector<Sample>& samples, std::chrono::milliseconds flowingFrom,
                                               std::chrono::milliseconds loadedFrom)
{
    for (const std::chrono::milliseconds from : {loadedFrom, flowingFrom, std::chrono::milliseconds(0)}) {
        QList<double> kept;
        for (const Sample& sample : samples) {
            if (sample.at >= from)
                kept << sample.ms;
        }
        if (!kept.isEmpty())
            return median(withoutRetransmits(kept));
    }
    return std::nullopt;
}
