/*
 * Makes animation clocks tick together and turns their time into values. A started clock gets its
 * first tick from its own zero-delay timer; deliver() then emits tick() and, with pacing on, puts
 * the clock in a process-wide list that fire() empties when the shared timer runs out. That list
 * holds raw pointers, so a clock leaves it through unscheduleTick() when it is stopped, muted or
 * destroyed. PacedAnimation sits on top and maps elapsed milliseconds to a value.
 */
#include "widgets/frame_pacing.h"

#include <QList>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

struct PacingState {
    bool enabled = true;
    QList<PacedTicker*> waiting; // in the order the clocks began to wait
    QTimer* timer = nullptr;
};

PacingState& state()
{
    static PacingState s;
    return s;
}

} // namespace

bool FramePacing::enabled()
{
    return state().enabled;
}

void FramePacing::setEnabled(bool on)
{
    state().enabled = on;
}

bool FramePacing::waiting()
{
    return state().timer && state().timer->isActive();
}

int FramePacing::waitingCount()
{
    return int(state().waiting.size());
}

void FramePacing::wait(PacedTicker* ticker)
{
    PacingState& s = state();
    if (!s.waiting.contains(ticker))
        s.waiting.append(ticker);
    if (!s.timer) {
        s.timer = new QTimer; // lives as long as the process; deleted with nothing waiting is not worth it
        s.timer->setSingleShot(true);
        s.timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(s.timer, &QTimer::timeout, [] { fire(); });
    }
    // A running timer is not restarted: a clock that joins 20 ms into the interval ticks 8 ms
    // later with the others, and late arrivals cannot keep postponing the round.
    if (!s.timer->isActive())
        s.timer->start(kIntervalMs);
}

void FramePacing::forget(PacedTicker* ticker)
{
    PacingState& s = state();
    s.waiting.removeOne(ticker);
    if (s.waiting.isEmpty() && s.timer)
        s.timer->stop();
}

void FramePacing::fire()
{
    // A clock's tick may stop another clock, or destroy it: each is looked up again, through a
    // guard that knows when it is gone, before it ticks.
    QList<QPointer<PacedTicker>> snapshot;
    // The list is emptied before anything ticks, so clocks that queue again from deliver() wait
    // for the next round. The queued flags are cleared here too, because shouldScheduleTick()
    // refuses a clock that is still marked as queued.
    for (PacedTicker* ticker : std::exchange(state().waiting, {})) {
        ticker->m_queued = false;
        snapshot.append(ticker);
    }
    for (const QPointer<PacedTicker>& ticker : snapshot) {
        if (ticker && ticker->shouldScheduleTick())
            ticker->deliver();
    }
}

PacedTicker::PacedTicker(QObject* parent) : QObject(parent)
{
    m_frame.setSingleShot(true);
    m_frame.setTimerType(Qt::PreciseTimer);
    connect(&m_frame, &QTimer::timeout, this, [this] {
        if (m_active && !m_muted)
            deliver();
    });
}

PacedTicker::~PacedTicker()
{
    unscheduleTick();
}

void PacedTicker::start()
{
    // Starting a running clock restarts it: the pending tick is dropped and the time counts from
    // zero again.
    unscheduleTick();
    m_active = true;
    m_clock.start();
    scheduleTick(false);
}

void PacedTicker::stop()
{
    m_active = false;
    unscheduleTick();
}

void PacedTicker::setMuted(bool muted)
{
    if (std::exchange(m_muted, muted) == muted)
        return;
    // The elapsed clock is left alone, so muted time still counts: muted at 100 ms for 400 ms, an
    // animation goes on from 500 ms.
    if (muted)
        unscheduleTick();
    else if (m_active)
        scheduleTick(false);
}

void PacedTicker::scheduleTick(bool rescheduling)
{
    if (rescheduling && FramePacing::enabled()) {
        m_queued = true;
        FramePacing::wait(this);
        return;
    }
    // The first tick after a start comes with the next frame; unpaced clocks tick every frame.
    m_frame.start(rescheduling ? kFrameMs : 0);
}

void PacedTicker::unscheduleTick()
{
    if (std::exchange(m_queued, false))
        FramePacing::forget(this);
    m_frame.stop();
}

void PacedTicker::deliver()
{
    Q_EMIT tick(m_clock.elapsed());
    // Asked after the signal, since a slot may have stopped or muted the clock.
    if (shouldScheduleTick())
        scheduleTick(true);
}

PacedAnimation::PacedAnimation(QObject* parent) : QObject(parent)
{
    connect(&m_ticker, &PacedTicker::tick, this, &PacedAnimation::onTick);
}

void PacedAnimation::setValue(double value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

void PacedAnimation::setDuration(int ms)
{
    if (std::exchange(m_duration, std::max(ms, 0)) != m_duration)
        Q_EMIT durationChanged();
}

void PacedAnimation::setMuted(bool muted)
{
    if (muted == m_ticker.isMuted())
        return;
    m_ticker.setMuted(muted);
    Q_EMIT mutedChanged();
}

void PacedAnimation::forward(double from)
{
    const double start = std::clamp(from, 0.0, 1.0);
    // The duration shrinks with the distance left, which keeps the speed the same: from 0.25 with
    // a duration of 300, the run takes 225 ms.
    run(start, 1.0, int(std::lround(m_duration * (1.0 - start))), false);
}

void PacedAnimation::repeat()
{
    run(0.0, 1.0, m_duration, true);
}

void PacedAnimation::animateTo(double target, int ms)
{
    run(m_value, target, ms, false);
}

void PacedAnimation::stop()
{
    // Stopping leaves the value where it is and does not emit finished().
    if (!m_ticker.isActive())
        return;
    m_ticker.stop();
    m_repeating = false;
    Q_EMIT runningChanged();
}

double PacedAnimation::easeOutCubic(double t)
{
    const double u = 1.0 - std::clamp(t, 0.0, 1.0);
    return 1.0 - u * u * u;
}

void PacedAnimation::run(double from, double to, int ms, bool repeating)
{
    const bool wasRunning = m_ticker.isActive();
    m_from = from;
    m_to = to;
    m_span = ms;
    m_repeating = repeating;
    setValue(from);
    // With no time to run, the value jumps to the target and finished() is emitted before this
    // call returns.
    if (ms <= 0 && !repeating) {
        m_ticker.stop();
        setValue(to);
        if (wasRunning)
            Q_EMIT runningChanged();
        Q_EMIT finished();
        return;
    }
    m_ticker.start();
    if (!wasRunning)
        Q_EMIT runningChanged();
}

void PacedAnimation::onTick(qint64 elapsedMs)
{
    if (m_repeating) {
        // The remainder wraps the time: with a span of 300, 640 ms gives 40 / 300, about 0.13. A
        // zero span would divide by zero, so it holds the value at 0.
        setValue(m_span > 0 ? double(elapsedMs % m_span) / m_span : 0.0);
        return;
    }
    // The span is positive here, as run() finishes shorter ones itself. The cap makes a late tick,
    // say 310 ms of 300, land on the target instead of past it.
    const double t = std::min(1.0, double(elapsedMs) / m_span);
    setValue(m_from + (m_to - m_from) * t);
    if (t >= 1.0) {
        // Stopped before the signals, so that a run started by a handler of finished() is not
        // cancelled here.
        m_ticker.stop();
        Q_EMIT runningChanged();
        Q_EMIT finished();
    }
}
