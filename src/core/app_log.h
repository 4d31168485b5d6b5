#pragma once

#include "core/app_dirs.h"
#include "core/atomic_file.h"
#include "core/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <exception>

/// The application log: the latest 600 lines in memory, mirrored whole to "app_log.txt" in the
/// data directory 2 s after the last line (at once for errors). Each run starts with the tail of
/// the previous run's file. Never throws; when its file cannot be opened it keeps working in
/// memory only. UI-thread object; the message hook forwards lines from other threads to it.
class AppLog : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxLines = 600;
    static constexpr int kCarriedOverLines = 300;
    static constexpr int kMaxLineLength = 500;
    static constexpr int kMaxStackLines = 12;
    static constexpr int kWriteDelayMs = 2000;
    static constexpr char16_t kPreviousSessionMarker[] = u"─── previous session ends ───";

    /// The process-wide log, created on first use.
    static AppLog& instance();

    explicit AppLog(Clock clock = systemClock(), QObject* parent = nullptr);
    ~AppLog() override;

    /// Opens the log in `dataDir` (created with its parents), carrying over the last 300 lines
    /// of the previous run's file followed by the marker. Any failure leaves the log memory-only.
    void init(const QString& dataDir = desktopDataDir());

    /// Routes Qt's messages (debug output, warnings and QML errors) into this log, passing each
    /// on to the handler installed before.
    void installHooks();

    void i(const QString& message);
    void w(const QString& message);
    /// Logs "message: error" at level E, then up to 12 lines of `stack`, and writes at once.
    void e(const QString& message, const QString& error, const QString& stack = {});
    /// Records an exception that reached the top of an event handler or coroutine.
    void uncaught(std::exception_ptr error);

    /// A copy of the buffer, oldest first.
    QStringList lines() const;
    bool isFileBacked() const { return !m_filePath.isEmpty(); }
    QString filePath() const { return m_filePath; }

    /// Starts a pending delayed write now (on the way out).
    void flushNow();

private:
    void log(QChar level, const QString& message);
    void append(QString line);
    void scheduleWrite(int delayMs);
    void write();

    Clock m_clock;
    std::deque<QString> m_buffer;
    QString m_filePath;
    QTimer m_writeTimer;
};

/// Runs a coroutine without awaiting it; an exception escaping it is logged as "Uncaught error"
/// instead of vanishing with the task.
void runDetached(QCoro::Task<void> task);

/// Wraps an application class so that an exception escaping any event handler is logged as
/// "Uncaught error" and the program goes on.
template <typename Application> class GuardedApplication : public Application
{
public:
    using Application::Application;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return Application::notify(receiver, event);
        } catch (...) {
            AppLog::instance().uncaught(std::current_exception());
            return false;
        }
    }
};
