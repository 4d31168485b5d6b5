#pragma once

#include <QString>

#include <sys/types.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

/// Which application holds each socket, for the user's own processes: the socket inodes behind
/// /proc/<pid>/fd, named by the process's executable, so that a program's many processes (a
/// browser's) are one application. Other users' processes are never looked into.
///
/// Looking through every process's descriptors costs a few milliseconds, so what is found is
/// kept and the processes are looked through again only when a socket no one was known to
/// hold turns up.
class SocketOwners
{
public:
    explicit SocketOwners(QString procDir = QStringLiteral("/proc"), uid_t user = ::getuid());

    /// Makes sure every inode of `inodes` that a process of the user holds is known, and forgets
    /// inodes not among them.
    void update(const std::vector<quint64>& inodes);
    /// The application holding `inode`, or "" when none of the user's processes does.
    QString appOf(quint64 inode) const;
    /// How many times the processes were looked through (for tests).
    int scans() const { return m_scans; }

private:
    void scan(const std::unordered_set<quint64>& wanted);
    QString appName(int pidDir, const char* pid) const;

    QString m_procDir;
    uid_t m_user;
    std::unordered_map<quint64, QString> m_owners;
    std::unordered_set<quint64> m_unowned; ///< looked for in the last scan, not found
    int m_scans = 0;
};
