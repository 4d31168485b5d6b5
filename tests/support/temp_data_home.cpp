#include "support/temp_data_home.h"

#include "core/app_dirs.h"
#include "core/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempDataHome::TempDataHome()
    : m_previous(qgetenv("XDG_DATA_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path()));
}

TempDataHome::~TempDataHome()
{
    // Saves still queued on the writer thread would write into the folder while it is removed,
    // and leave it behind half removed.
    waitForPendingWrites();
    if (m_hadPrevious)
        qputenv("XDG_DATA_HOME", m_previous);
    else
        qunsetenv("XDG_DATA_HOME");
}

QString TempDataHome::dataDir() const
{
    return QDir(m_dir.path()).filePath(QString::fromLatin1(kApplicationId));
}

QString TempDataHome::write(const QString& name, const QByteArray& content) const
{
    const QString path = QDir(dataDir()).filePath(name);
    writeFile(path, content);
    return path;
}

bool writeFile(const QString& path, const QByteArray& content, bool executable)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFile::ExeOwner);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
