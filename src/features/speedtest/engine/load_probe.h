#pragma once

#include <QHostAddress>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

/// Latency while a transfer phase loads the link: a timed TCP connect to the server every
/// 250 ms, the same measurement as the idle ping, on a thread of its own so that neither the
/// transfers nor the user interface ever wait for it. Runs from construction until `stop`.
class LoadProbe
{
public:
    static constexpr std::chrono::milliseconds kInterval{250};

    struct Sample {
        std::chrono::microseconds at; ///< when the connect began, from the probe's start
        double ms = 0;                ///< how long it took
    };

    LoadProbe(QHostAddress address, quint16 port, std::chrono::milliseconds timeout);
    /// Stops the probe when `stop` was not called.
    ~LoadProbe();
    LoadProbe(const LoadProbe&) = delete;
    LoadProbe& operator=(const LoadProbe&) = delete;

    /// Ends the probe at once (a connect under way is abandoned) and answers the connects that
    /// completed, in order. Only the first call answers them.
    std::vector<Sample> stop();

    /// The median of the samples that began at or after `loadedFrom` (the end of the phase's
    /// ramp-up); when none did (a phase shorter than its ramp, a long set-up), of those from
    /// `flowingFrom` on (the first byte: before it the link was idle), else of all of them.
    /// Connects inflated by a retransmitted request are left out as for the idle ping; none
    /// without samples.
    static std::optional<double> loadedLatency(const std::vector<Sample>& samples, std::chrono::milliseconds flowingFrom,
                                               std::chrono::milliseconds loadedFrom);

private:
    void run(QHostAddress address, quint16 port, std::chrono::milliseconds timeout);

    int m_cancel;
    std::atomic<bool> m_stopping = false;
    std::vector<Sample> m_samples; // the thread's until it is joined
    std::thread m_thread;
};
