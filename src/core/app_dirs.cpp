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

QString desktopDataDir()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) {
        const QString home = qEnvironmentVariableIsSet("HOME") ? qEnvironmentVariable("HOME") : QStringLiteral(".");
        base = posixJoin({home, QStringLiteral(".local"), QStringLiteral("share")});
    }
    return posixJoin({base, QString::fromLatin1(kApplicationId)});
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
