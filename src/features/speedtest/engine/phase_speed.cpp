/*
 * Turns running byte counts into a live speed, a progress and a final speed for one phase. Each
 * tick stores a sample, and the first one past the ramp is remembered separately, so the final
 * figure can still subtract it after the short live history has dropped it.
 */
#include "features/speedtest/engine/phase_speed.h"

#include <algorithm>

namespace {

constexpr qsizetype kMaxSamples = 20;

double megabitsPerSecond(qint64 bytes, PhaseSpeed::Micros over)
{
    const double seconds = double(over.count()) / 1e6;
    // The first tick is its own window and spans no time, so it gives 0 instead of a division by
    // zero.
    return seconds > 0 ? double(bytes) * 8 / seconds / 1e6 : 0.0;
}

} // namespace

PhaseSpeed::PhaseSpeed(std::chrono::milliseconds duration, qint64 byteLimit)
    : m_duration(duration), m_byteLimit(byteLimit), m_ramp(rampFor(duration))
{
}

std::chrono::milliseconds PhaseSpeed::rampFor(std::chrono::milliseconds duration)
{
    return std::max(std::chrono::milliseconds(1500), std::chrono::milliseconds(duration.count() / 5));
}

PhaseSpeed::Live PhaseSpeed::tick(Micros t, qint64 bytes)
{
    m_samples.append({bytes, t});
    // With a limit of 10,000,000 bytes the ramp ends at 2,000,000 even if its time has not come.
    if (!m_rampStart && (t >= m_ramp || (m_byteLimit > 0 && bytes * 5 >= m_byteLimit)))
        m_rampStart = Sample{bytes, t};
    // The oldest sample still within a second of this one; the one before this when none is (a
    // worker starved for over a second still shows what moved since), and at the very first tick
    // this one itself.
    auto window = std::find_if(m_samples.cbegin(), m_samples.cend(),
                               [t](const Sample& s) { return s.t >= t - std::chrono::seconds(1); });
    if (window == m_samples.cend() - 1 && m_samples.size() > 1)
        --window;
    const double mbps = megabitsPerSecond(bytes - window->bytes, t - window->t);
    // Trimmed only after the speed is computed, since removing an entry invalidates the window
    // iterator.
    if (m_samples.size() > kMaxSamples)
        m_samples.removeFirst();
    double progress = m_duration.count() > 0
                          ? std::clamp(double(std::chrono::duration_cast<std::chrono::milliseconds>(t).count()) /
                                           double(m_duration.count()),
                                       0.0, 1.0)
                          : 1.0;
    if (m_byteLimit > 0)
        progress = std::max(progress, std::clamp(double(bytes) / double(m_byteLimit), 0.0, 1.0));
    return {mbps, progress};
}

std::optional<double> PhaseSpeed::finalMbps(Micros elapsed, qint64 bytes) const
{
    if (bytes <= 0 || elapsed <= Micros(0))
        return std::nullopt;
    // With the ramp sample at 1.6 s and 10 MB, and the end at 6 s and 65 MB, this gives 55 MB over
    // 4.4 s: 100 Mbps.
    if (m_rampStart && elapsed - m_rampStart->t >= kMinWindow && bytes > m_rampStart->bytes)
        return megabitsPerSecond(bytes - m_rampStart->bytes, elapsed - m_rampStart->t);
    return megabitsPerSecond(bytes, elapsed);
}
