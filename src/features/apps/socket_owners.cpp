#include "features/apps/socket_owners.h"

#include <QFile>

#include <cctype>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The inode of a descriptor's link text "socket:[12345]", or 0.
quint64 socketInode(std::string_view link)
{
    constexpr std::string_view prefix = "socket:[";
    if (!link.starts_with(prefix) || !link.ends_with(']'))
        return 0;
    quint64 inode = 0;
    const char* first = link.data() + prefix.size();
    const char* last = link.data() + link.size() - 1;
    const auto [end, error] = std::from_chars(first, last, inode);
    return error == std::errc() && end == last ? inode : 0;
}

/// Closes a directory stream however the scan leaves.
struct DirCloser {
    DIR* dir;
    ~DirCloser()
    {
        if (dir)
            ::closedir(dir);
    }
};

} // namespace

SocketOwners::SocketOwners(QString procDir, uid_t user) : m_procDir(std::move(procDir)), m_user(user) {}

void SocketOwners::update(const std::vector<quint64>& inodes)
{
    std::unordered_set<quint64> current(inodes.begin(), inodes.end());
    current.erase(0);
    std::erase_if(m_owners, [&current](const auto& entry) { return !current.contains(entry.first); });
    std::erase_if(m_unowned, [&current](quint64 inode) { return !current.contains(inode); });
    bool unknown = false;
    for (const quint64 inode : current) {
        if (!m_owners.contains(inode) && !m_unowned.contains(inode)) {
            unknown = true;
            break;
        }
    }
    if (unknown)
        scan(current);
}

QString SocketOwners::appOf(quint64 inode) const
{
    const auto found = m_owners.find(inode);
    return found == m_owners.end() ? QString() : found->second;
}

void SocketOwners::scan(const std::unordered_set<quint64>& wanted)
{
    ++m_scans;
    m_owners.clear();
    const QByteArray procPath = QFile::encodeName(m_procDir);
    const DirCloser proc{::opendir(procPath.constData())};
    if (!proc.dir)
        return;
    const int procFd = ::dirfd(proc.dir);
    while (const dirent* entry = ::readdir(proc.dir)) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0])))
            continue;
        struct stat owner {};
        if (::fstatat(procFd, entry->d_name, &owner, 0) != 0 || owner.st_uid != m_user)
            continue;
        const int pidFd = ::openat(procFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (pidFd < 0)
            continue;
        const int fdDirFd = ::openat(pidFd, "fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const DirCloser fds{fdDirFd >= 0 ? ::fdopendir(fdDirFd) : nullptr};
        if (!fds.dir && fdDirFd >= 0)
            ::close(fdDirFd);
        QString app; // named once per process, when it holds a wanted socket
        while (const dirent* fd = fds.dir ? ::readdir(fds.dir) : nullptr) {
            if (fd->d_name[0] == '.')
                continue;
            char link[64];
            const ssize_t length = ::readlinkat(::dirfd(fds.dir), fd->d_name, link, sizeof link);
            if (length <= 0)
                continue;
            const quint64 inode = socketInode(std::string_view(link, std::size_t(length)));
            if (inode == 0 || !wanted.contains(inode))
                continue;
            if (app.isNull())
                app = appName(pidFd, entry->d_name);
            m_owners.emplace(inode, app);
        }
        ::close(pidFd);
    }
    m_unowned.clear();
    for (const quint64 inode : wanted) {
        if (!m_owners.contains(inode))
            m_unowned.insert(inode);
    }
}

QString SocketOwners::appName(int pidDir, const char* pid) const
{
    char target[4096];
    const ssize_t length = ::readlinkat(pidDir, "exe", target, sizeof target - 1);
    if (length > 0) {
        QString path = QFile::decodeName(QByteArray(target, length));
        // An executable replaced by an update still runs under its old name.
        if (path.endsWith(QStringLiteral(" (deleted)")))
            path.chop(10);
        const QString name = path.section(u'/', -1);
        if (!name.isEmpty())
            return name;
    }
    // No executable to read (a kernel thread never holds sockets; a process mid-exit may):
    // the command name.
    const int comm = ::openat(pidDir, "comm", O_RDONLY | O_CLOEXEC);
    if (comm >= 0) {
        char name[64];
        const ssize_t read = ::read(comm, name, sizeof name);
        ::close(comm);
        if (read > 0)
            return QString::fromUtf8(name, read).trimmed();
    }
    return QString::fromLatin1(pid);
}
