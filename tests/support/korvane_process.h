#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <QString>
#include <QStringList>

/// One finished run of the korvane program (with the test's environment).
struct KorvaneRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline KorvaneRun runKorvane(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KORVANE_BINARY), arguments);
    process.waitForFinished(10000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

/// Runs korvane while this process's event loop keeps going, so that servers the test runs
/// in-process can answer it.
inline KorvaneRun runKorvaneServing(const QStringList& arguments, int timeoutMs = 60000)
{
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    process.start(QStringLiteral(KORVANE_BINARY), arguments);
    loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, QStringLiteral("timed out")};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

/// Starts the window process (headless in this build) and waits until it says it runs.
inline bool startPrimary(QProcess& process)
{
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral(KORVANE_BINARY), {});
    if (!process.waitForStarted())
        return false;
    QElapsedTimer waited;
    waited.start();
    QByteArray err;
    while (!err.contains("running without a window") && waited.elapsed() < 10000) {
        process.waitForReadyRead(200);
        err += process.readAllStandardError();
    }
    return err.contains("running without a window");
}

/// Ends a korvane process the way the session does, and waits for it.
inline void stopKorvane(QProcess& process)
{
    ::kill(pid_t(process.processId()), SIGTERM);
    process.waitForFinished(10000);
}
