#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/mount.h>

/// The `ip` tool, where root finds it; empty when it is not installed.
inline QString ipTool()
{
    return QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin", "/usr/bin"});
}

/// Runs a program to its end; whether it ended well within 10 s.
inline bool succeeds(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

/// Deletes a network namespace a test made. `ip netns add` made /run/netns a mount point; with no
/// namespace left in it, that is taken back too, or a chroot's clean-up (CI's fresh roots)
/// cannot remove the folder.
inline void removeNetNamespace(const QString& ns)
{
    succeeds(ipTool(), {QStringLiteral("netns"), QStringLiteral("delete"), ns});
    if (QDir(QStringLiteral("/run/netns")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        ::umount2("/run/netns", MNT_DETACH);
}
