#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

/// A small tmpfs mounted on `dir` for the life of the object, to make a full disk or a read-only
/// folder for real (root only; chmod denies root nothing). `mounted()` is false elsewhere.
class ScratchMount
{
public:
    explicit ScratchMount(const QString& dir, const char* options = "size=64k") : m_dir(QFile::encodeName(dir))
    {
        m_mounted = ::geteuid() == 0 && ::mount("tmpfs", m_dir.constData(), "tmpfs", 0, options) == 0;
    }
    ~ScratchMount()
    {
        if (m_mounted)
            ::umount2(m_dir.constData(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return m_mounted; }
    bool makeReadOnly() { return ::mount(nullptr, m_dir.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    QByteArray m_dir;
    bool m_mounted = false;
};
