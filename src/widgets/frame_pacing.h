#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class PacedTicker;

/// The one shared pacing timer. A paced clock that has just ticked waits here; when the 28 ms
/// timer fires, every waiting clock ticks in the same pass of the event loop, so the scene graph
/// draws them in one frame. Continuous decoration thus advances about 30 times a second at most,
/// whatever the display's rate. Everything here lives on the UI thread.
class FramePacing
{
public:
    static constexpr int kIntervalMs = 28;

    /// Off, paced clocks tick on every frame like ordinary ones (tests of timing-free behaviour).
    static bool enabled();
    static void setEnabled(bool on);

    /// Whether the shared timer runs (some clock waits for it).
    static bool waiting();
    static int waitingCount();

private:
    friend class PacedTicker;
    static void wait(PacedTicker* ticker);
    static void forget(PacedTicker* ticker);
    static void fire();
};

/// An animation clock: once started it reports the time since its start, first on the next
/// frame and then once per pacing round. Muted, it keeps time but does not tick.
class PacedTicker : public QObject
{
    Q_OBJECT
public:
    /// An ordinary display frame, for clocks that are not paced.
    static constexpr int kFrameMs = 16;

    explicit PacedTicker(QObject* parent = nullptr);
    ~PacedTicker() override;

    void start();
    void stop();
    bool isActive() const { return m_active; }
    void setMuted(bool muted);
    bool isMuted() const { return m_muted; }
    /// Waiting for the shared timer.
    bool queued() const { return m_queued; }

Q_SIGNALS:
    void tick(qint64 elapsedMs);

private:
    friend class FramePacing;
    bool shouldScheduleTick() const { return m_active && !m_muted && !m_queued; }
    void scheduleTick(bool rescheduling);
    void unscheduleTick();
    void deliver();

    QElapsedTimer m_clock;
    QTimer m_frame;
    bool m_active = false;
    bool m_muted = false;
    bool m_queued = false;
};

/// A value that runs from 0 to 1 (or to a chosen target) over a duration on a paced clock:
/// the animation controller of the window's decorative motion. `muted` follows whether the
/// view that owns it may animate (its page is current, the window is in front).
class PacedAnimation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool repeating READ repeating NOTIFY runningChanged)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY mutedChanged)

public:
    explicit PacedAnimation(QObject* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    int duration() const { return m_duration; }
    void setDuration(int ms);
    bool running() const { return m_ticker.isActive(); }
    bool repeating() const { return m_repeating; }
    bool muted() const { return m_ticker.isMuted(); }
    void setMuted(bool muted);

    /// Runs from `from` to 1 over the duration.
    Q_INVOKABLE void forward(double from = 0.0);
    /// Runs from 0 to 1 over and over, starting at 0 each time.
    Q_INVOKABLE void repeat();
    /// Runs from the present value to `target` in `ms` milliseconds, then stops.
    Q_INVOKABLE void animateTo(double target, int ms);
    Q_INVOKABLE void stop();

    /// 1 − (1 − t)³: quick at first, settling gently (QML reaches it as `Ui.easeOutCubic`).
    static double easeOutCubic(double t);

Q_SIGNALS:
    void valueChanged();
    void durationChanged();
    void runningChanged();
    void mutedChanged();
    void finished();

private:
    void run(double from, double to, int ms, bool repeating);
    void onTick(qint64 elapsedMs);

    PacedTicker m_ticker;
    double m_value = 0;
    double m_from = 0;
    double m_to = 1;
    int m_span = 0;
    int m_duration = 300;
    bool m_repeating = false;
};
