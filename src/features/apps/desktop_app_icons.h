#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

/// The icons of installed applications, from their desktop entries, by the name of the
/// executable an entry starts (its Exec or TryExec), its StartupWMClass or its file name.
/// Read once, on first use.
class DesktopAppIcons
{
public:
    /// The entries of the standard application folders ($XDG_DATA_HOME and $XDG_DATA_DIRS).
    static const DesktopAppIcons& installed();

    explicit DesktopAppIcons(const QStringList& applicationDirs);

    /// The entry's Icon (a theme icon name or a file path) for an executable's name; "" when no
    /// entry matches.
    QString iconFor(const QString& app) const;

private:
    void read(const QString& path);
    QHash<QString, QString> m_icons; ///< lower-case key → icon
};
