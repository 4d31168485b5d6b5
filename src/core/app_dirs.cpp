#include "core/app_dirs.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

QString posixJoin(std::initializer_list<QString> parts)
{
    QString joined;
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        if (part.startsWith(u'/') || joined.isEmpty())
            joined = part;
        else if (joined.endsWith(u'/'))
            joined += part;
        else
            joined += u'/' + part;
    }
    return joined;
}

namespace {

QString homeOrDot()
{
    return qEnvironmentVariableIsSet("HOME") ? qEnvironmentVariable("HOME") : QStringLiteral(".");
}

QString desktopFileName()
{
    return QString::fromLatin1(kApplicationId) + QStringLiteral(".desktop");
}

} // namespace

QString xdgDataHome()
{
    const QString base = qEnvironmentVariable("XDG_DATA_HOME");
    return base.isEmpty() ? posixJoin({homeOrDot(), QStringLiteral(".local"), QStringLiteral("share")}) : base;
}

QString xdgConfigHome()
{
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    return base.isEmpty() ? posixJoin({homeOrDot(), QStringLiteral(".config")}) : base;
}

QString desktopDataDir()
{
    return posixJoin({xdgDataHome(), QString::fromLatin1(kApplicationId)});
}

QString linuxAutostartFile()
{
    return posixJoin({xdgConfigHome(), QStringLiteral("autostart"), desktopFileName()});
}

QString linuxMenuFile()
{
    return posixJoin({xdgDataHome(), QStringLiteral("applications"), desktopFileName()});
}

QString linuxIconFile()
{
    return posixJoin({xdgDataHome(), QStringLiteral("icons"), QStringLiteral("hicolor"), QStringLiteral("256x256"),
                      QStringLiteral("apps"), QString::fromLatin1(kApplicationId) + QStringLiteral(".png")});
}

std::optional<QString> appImagePath()
{
    const QString path = qEnvironmentVariable("APPIMAGE");
    if (path.isEmpty() || qEnvironmentVariableIsSet("FLATPAK_ID") || qEnvironmentVariableIsSet("SNAP"))
        return std::nullopt;
    return path;
}

QString setAsideName(const QString& file, const QDateTime& at)
{
    return file + QStringLiteral(".damaged-") + QString::number(at.toMSecsSinceEpoch());
}

void setAsideDamaged(const QString& file, const Clock& clock)
{
    const QByteArray from = QFile::encodeName(file);
    const QDateTime now = clock();
    // A handful of tries is plenty: a clash needs two damaged copies within one millisecond.
    for (qint64 offset = 0; offset < 100; ++offset) {
        const QByteArray to = QFile::encodeName(setAsideName(file, now.addMSecs(offset)));
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return;
        if (errno == EINVAL && !QFileInfo::exists(QFile::decodeName(to))) {
            // The file system cannot refuse to replace; the check above is the best it allows.
            std::rename(from.constData(), to.constData());
            return;
        }
        if (errno != EEXIST)
            return; // gone, or not movable: nothing to report
    }
}
