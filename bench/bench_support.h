#pragma once

// Small helpers shared by the benchmarks: medians of timed rounds, and instruction counts taken
// by re-running the benchmark itself under callgrind (repeatable where wall times are not).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace bench {

/// CPU seconds (user and system) this process has used so far.
inline double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/// Writes a whole file, creating its folder; a benchmark without its fixture makes no sense, so
/// a failure ends it.
inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        std::abort();
}

/// Median time of one call of `work`, in microseconds, over `rounds` rounds of `perRound` calls.
template <typename Work> double medianMicros(Work&& work, int rounds = 7, int perRound = 1000)
{
    std::vector<double> results;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int n = 0; n < perRound; ++n)
            work();
        results.push_back(double(timer.nsecsElapsed()) / 1000.0 / perRound);
    }
    std::sort(results.begin(), results.end());
    return results[results.size() / 2];
}

/// Instructions per call of one case: this program is run under callgrind with `arguments`
/// followed by a call count, once with 0 calls and once with `calls`, and the difference divided.
/// None when valgrind is not installed.
inline std::optional<double> instructionsPerCall(const QStringList& arguments, int calls = 2000)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return std::nullopt;
    auto collected = [&](int count) -> std::optional<double> {
        QProcess process;
        process.start(valgrind,
                      QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=/dev/null"),
                                  QCoreApplication::applicationFilePath()} +
                          arguments + QStringList{QString::number(count)});
        process.waitForFinished(600000);
        const auto match = QRegularExpression(QStringLiteral("Collected : (\\d+)"))
                               .match(QString::fromLocal8Bit(process.readAllStandardError()));
        if (!match.hasMatch())
            return std::nullopt;
        return match.captured(1).toDouble();
    };
    const auto none = collected(0);
    const auto many = collected(calls);
    if (!none || !many)
        return std::nullopt;
    return (*many - *none) / calls;
}

/// A system tool (ip, tc, ss) from the usual folders, or "" when it is not installed.
inline QString systemTool(const QString& name)
{
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                 QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

/// Runs a command with its output passed through; true when it ended with exit code 0.
inline bool runCommand(const QStringList& command)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(command.first(), command.mid(1));
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace bench
