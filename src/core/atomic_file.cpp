#include "core/atomic_file.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <QThreadPool>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString describe(const char* step, const QString& path, int error)
{
    return QStringLiteral("%1 %2: %3").arg(QLatin1String(step), path, QString::fromLocal8Bit(std::strerror(error)));
}

QByteArray directoryOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

QThreadPool& writerPool()
{
    // One thread: saves queue in the order they were asked for.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setObjectName(QStringLiteral("korvane-file-writer"));
        return p;
    }();
    return *pool;
}

} // namespace

WriteResult writeFileAtomically(const QString& path, const QByteArray& content)
{
    const QString tmpPath = path + QStringLiteral(".tmp");
    const QByteArray target = QFile::encodeName(path);
    const QByteArray tmp = QFile::encodeName(tmpPath);

    struct stat existing {
    };
    const bool replacing = ::stat(target.constData(), &existing) == 0;
    const mode_t mode = replacing ? (existing.st_mode & 07777) : 0666; // a new file: narrowed by the umask

    // A leftover from an interrupted save is stale by definition; O_EXCL then makes sure the
    // content goes into a fresh file of our own and never through a link planted in its place.
    ::unlink(tmp.constData());
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return WriteResult::failure(describe("Couldn’t create", tmpPath, errno));

    auto abandon = [&](const char* step) {
        const int error = errno;
        ::close(fd);
        ::unlink(tmp.constData());
        return WriteResult::failure(describe(step, tmpPath, error));
    };
    if (!writeAllToFd(fd, content.constData(), content.size()))
        return abandon("Couldn’t write");
    if (replacing && ::fchmod(fd, mode) != 0)
        return abandon("Couldn’t set the permissions of");
    if (::fsync(fd) != 0)
        return abandon("Couldn’t flush");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tmp.constData());
        return WriteResult::failure(describe("Couldn’t close", tmpPath, error));
    }
    if (::rename(tmp.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(tmp.constData());
        return WriteResult::failure(describe("Couldn’t replace", path, error));
    }

    // Make the rename itself durable. Some file systems cannot sync a directory (EINVAL); the
    // rename has happened either way.
    const QByteArray dir = directoryOf(target);
    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return WriteResult::failure(describe("Couldn’t open the folder of", path, errno));
    const int synced = ::fsync(dirFd);
    const int syncError = errno;
    ::close(dirFd);
    if (synced != 0 && syncError != EINVAL)
        return WriteResult::failure(describe("Couldn’t flush the folder of", path, syncError));
    return {};
}

bool writeAllToFd(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

QFuture<WriteResult> writeFileAtomicallyAsync(const QString& path, const QByteArray& content)
{
    return QtConcurrent::run(&writerPool(), [path, content] { return writeFileAtomically(path, content); });
}

void waitForPendingWrites()
{
    writerPool().waitForDone();
}
