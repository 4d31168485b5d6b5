#pragma once

#include <QList>

#include <chrono>
#include <optional>

/// The engine's view of one transfer phase: from the worker's ticks (time since the phase's
/// first byte, bytes so far) it makes the live speed over about the last second and the
/// progress, and from the phase's totals the final figure, which leaves out the ramp-up at the
/// start.
class PhaseSpeed
{
public:
    using Micros = std::chrono::microseconds;

    struct Live {
        double mbps = 0;     ///< over about the last second
        double progress = 0; ///< 0..1
    };

    /// `byteLimit`: the phase ends after that many bytes (a light test), 0 for none. Its ramp-up
    /// then also ends once a fifth of them has moved, and its progress follows the bytes when
    /// they run out before the time.
    explicit PhaseSpeed(std::chrono::milliseconds duration, qint64 byteLimit = 0);

    /// max(1.5 s, duration / 5): 6 s → 1.5 s, 10 s → 2 s, 15 s → 3 s.
    static std::chrono::milliseconds rampFor(std::chrono::milliseconds duration);

    Live tick(Micros t, qint64 bytes);
    /// Megabits per second from the first tick at or after the ramp to the end of the phase. Over
    /// the whole phase instead when no tick reached the ramp, or when the one that did came too
    /// late to leave a window to average over (a worker starved of CPU until the phase's end).
    /// None when nothing moved: there is no figure to give, and 0 would be a wrong one.
    std::optional<double> finalMbps(Micros elapsed, qint64 bytes) const;

    /// The least time past the ramp that the final figure averages over: two ticks.
    static constexpr Micros kMinWindow = std::chrono::milliseconds(300);

private:
    struct Sample {
        qint64 bytes;
        Micros t;
    };
    std::chrono::milliseconds m_duration;
    qint64 m_byteLimit;
    std::chrono::milliseconds m_ramp;
    QList<Sample> m_samples;
    std::optional<Sample> m_rampStart;
};
