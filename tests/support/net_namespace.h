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

/// Makes network namespace `ns` with one end of a veth pair inside (eth1, fe80::2, the default
/// route over it) and the other end, `peer`, outside (fe80::1): datagrams a test sends to
/// fe80::2%peer are traffic a program inside counts. Needs root; delete it with removeNetNamespace.
inline bool makeVethNamespace(const QString& ns, const QString& peer)
{
    const QString ip = ipTool();
    const QString joined = QStringLiteral("--net=/run/netns/") + ns;
    const auto inside = [&](const QStringList& command) {
        return succeeds(QStringLiteral("nsenter"), QStringList{joined, ip} + command);
    };
    return succeeds(ip, {"netns", "add", ns}) &&
           succeeds(ip, {"link", "add", peer, "type", "veth", "peer", "name", "eth1", "netns", ns}) &&
           succeeds(QStringLiteral("sysctl"), {"-qw", "net.ipv6.conf." + peer + ".router_solicitations=0"}) &&
           inside({"link", "set", "lo", "up"}) &&
           succeeds(QStringLiteral("nsenter"), {joined, "sysctl", "-qw", "net.ipv6.conf.eth1.router_solicitations=0"}) &&
           succeeds(ip, {"link", "set", peer, "up"}) && succeeds(ip, {"-6", "addr", "add", "fe80::1/64", "dev", peer, "nodad"}) &&
           inside({"link", "set", "eth1", "up"}) && inside({"-6", "addr", "add", "fe80::2/64", "dev", "eth1", "nodad"}) &&
           inside({"-6", "route", "add", "default", "dev", "eth1"});
}

/// The arguments of `nsenter` that run `program` inside network namespace `ns`, seeing the
/// namespace's interfaces in a sysfs of its own.
///
/// nsenter joins without `ip netns exec`'s remount of /, which fails in a chroot (CI's fresh
/// roots); the sysfs is mounted in a mount namespace of the program's own. Each step becomes the
/// next, and in the end the program. The mount namespace keeps the mounts' propagation as it is
/// (making / private fails where / is no mount point, as in a chroot); /sys alone is made private
/// there, so that the new sysfs never reaches the machine's.
inline QStringList insideNamespace(const QString& ns, const QString& program, const QStringList& arguments)
{
    return QStringList{QStringLiteral("--net=/run/netns/") + ns, QStringLiteral("unshare"), QStringLiteral("--mount"),
                       QStringLiteral("--propagation"), QStringLiteral("unchanged"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("mount --make-rprivate /sys && mount -t sysfs sysfs /sys && exec \"$0\" \"$@\""),
                       program} +
           arguments;
}
