#include "features/apps/desktop_app_icons.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

/// The executable of an Exec line: its first word, past an "env VAR=value" prefix, as a name.
QString programOf(const QString& exec)
{
    const QStringList words = exec.split(u' ', Qt::SkipEmptyParts);
    qsizetype first = 0;
    if (words.value(0).section(u'/', -1) == u"env") {
        first = 1;
        while (first < words.size() && words[first].contains(u'='))
            ++first;
    }
    QString program = words.value(first);
    program.remove(u'"');
    return program.section(u'/', -1);
}

} // namespace

const DesktopAppIcons& DesktopAppIcons::installed()
{
    static const DesktopAppIcons icons(
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
    return icons;
}

DesktopAppIcons::DesktopAppIcons(const QStringList& applicationDirs)
{
    // The first folder wins (the user's own entries come first), so later ones do not replace.
    for (const QString& dir : applicationDirs) {
        QDirIterator entries(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext())
            read(entries.next());
    }
}

QString DesktopAppIcons::iconFor(const QString& app) const
{
    return m_icons.value(app.toLower());
}

void DesktopAppIcons::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    bool inEntry = false;
    QString icon, exec, tryExec, wmClass;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            if (inEntry)
                break; // actions and other groups follow the main one
            inEntry = line == u"[Desktop Entry]";
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == u"Icon")
            icon = value;
        else if (key == u"Exec")
            exec = value;
        else if (key == u"TryExec")
            tryExec = value;
        else if (key == u"StartupWMClass")
            wmClass = value;
    }
    if (icon.isEmpty())
        return;
    const QString id = QFileInfo(path).completeBaseName(); // "org.gnome.Nautilus"
    for (const QString& key : {programOf(exec), tryExec.section(u'/', -1), wmClass, id, id.section(u'.', -1)}) {
        if (!key.isEmpty() && !m_icons.contains(key.toLower()))
            m_icons.insert(key.toLower(), icon);
    }
}
