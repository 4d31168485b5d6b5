#pragma once

// A desktop for benchmarks that run Korvane as a user would: an Xvfb display with an XEmbed
// tray (trayer), a data home of its own, and what /proc tells about a process.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <unistd.h>

namespace bench {

/// CPU seconds (user + system) a process has used so far, from /proc.
inline double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = double(fields.value(11).toLongLong() + fields.value(12).toLongLong());
    return ticks / double(::sysconf(_SC_CLK_TCK));
}

/// A line of /proc/<pid>/status in MB ("VmRSS:" resident, "RssAnon:" private); -1 when unknown.
inline double statusMbOf(qint64 pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

inline double residentMbOf(qint64 pid)
{
    return statusMbOf(pid, "VmRSS:");
}
inline double privateMbOf(qint64 pid)
{
    return statusMbOf(pid, "RssAnon:");
}

inline void stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(1000);
}

/// Xvfb with trayer along the top edge, torn down with the object. `available()` is false (and
/// `missing()` names what) when either program is not installed.
class TrayDesktop
{
public:
    TrayDesktop()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString trayer = QStandardPaths::findExecutable(QStringLiteral("trayer"));
        if (xvfb.isEmpty() || trayer.isEmpty()) {
            m_missing = QStringLiteral("Xvfb and trayer");
            return;
        }
        QDir(m_home.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(m_home.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_display = QStringLiteral(":%1").arg(70 + QCoreApplication::applicationPid() % 20);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("DISPLAY"), m_display);
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("run")));
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        start(m_server, xvfb,
              {m_display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x700x24")});
        QThread::sleep(1);
        start(m_tray, trayer,
              {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--height"), QStringLiteral("24"),
               QStringLiteral("--widthtype"), QStringLiteral("request")});
        QThread::sleep(1);
    }
    ~TrayDesktop()
    {
        stopProcess(m_tray);
        stopProcess(m_server);
    }

    bool available() const { return m_missing.isEmpty(); }
    QString missing() const { return m_missing; }
    QString display() const { return m_display; }

    /// Starts a program on this display; `dataHome` names a data folder of its own (so two
    /// Korvanes run side by side).
    void start(QProcess& process, const QString& program, const QStringList& arguments,
               const QString& dataHome = QStringLiteral("data")) const
    {
        QProcessEnvironment environment = m_environment;
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(dataHome));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(dataHome + QStringLiteral("-config")));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        process.waitForStarted();
    }

    /// The data folder a Korvane started with `dataHome` uses, and the runtime folder its socket
    /// lives in.
    QString korvaneDataDir(const QString& dataHome = QStringLiteral("data")) const
    {
        return m_home.filePath(dataHome + QStringLiteral("/com.brelvik.korvane"));
    }
    QString runtimeDir() const { return m_home.filePath(QStringLiteral("run")); }

    /// The Korvane built next to this benchmark.
    static QString korvane()
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../src/app/korvane"));
    }

private:
    QTemporaryDir m_home;
    QString m_missing;
    QString m_display;
    QProcessEnvironment m_environment;
    QProcess m_server;
    QProcess m_tray;
};

} // namespace bench
