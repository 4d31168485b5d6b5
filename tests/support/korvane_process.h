#pragma once

#include "core/app_dirs.h"
#include "core/single_instance.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <QString>
#include <QStringList>

/// A sanitized build's report in a korvane process's standard error, passed on to this test's
/// own, where the sanitized test run counts it: UBSan cannot write its reports to a file.
inline void passOnSanitizerReports(const QByteArray& err)
{
    if (err.contains("runtime error:"))
        std::fprintf(stderr, "korvane process: %s\n", err.constData());
}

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
    const QByteArray err = process.readAllStandardError();
    passOnSanitizerReports(err);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(err)};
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
    const QByteArray err = process.readAllStandardError();
    passOnSanitizerReports(err);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(err)};
}

/// Starts the window process and waits until its start-up is complete (it answers "status").
inline bool startPrimary(QProcess& process, const QStringList& arguments = {})
{
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral(KORVANE_BINARY), arguments);
    if (!process.waitForStarted())
        return false;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 15000 && process.state() == QProcess::Running) {
        const auto answer =
            SingleInstance::send(desktopDataDir(), {{QStringLiteral("request"), QStringLiteral("status")}}, 500);
        if (answer && answer->value(QStringLiteral("running")).toBool())
            return true;
        QThread::msleep(50);
    }
    return false;
}

/// What the running window process says of itself ("running", "windowShown").
inline QJsonObject primaryStatus()
{
    return SingleInstance::send(desktopDataDir(), {{QStringLiteral("request"), QStringLiteral("status")}}, 2000)
        .value_or(QJsonObject());
}

/// Ends a korvane process the way the session does, and waits for it.
inline void stopKorvane(QProcess& process)
{
    ::kill(pid_t(process.processId()), SIGTERM);
    process.waitForFinished(10000);
    // Looked at, not taken: the test may read it too.
    const QProcess::ProcessChannel channel = process.readChannel();
    process.setReadChannel(QProcess::StandardError);
    passOnSanitizerReports(process.peek(process.bytesAvailable()));
    process.setReadChannel(channel);
}
