#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/// A fresh XDG_DATA_HOME for one test: set while the object lives, restored afterwards.
class TempDataHome
{
public:
    TempDataHome();
    ~TempDataHome();
    TempDataHome(const TempDataHome&) = delete;
    TempDataHome& operator=(const TempDataHome&) = delete;

    /// The base folder (XDG_DATA_HOME).
    QString base() const { return m_dir.path(); }
    /// The program's data directory inside it (not created).
    QString dataDir() const;
    /// Writes `content` to `name` in the data directory (created when missing); returns its path.
    QString write(const QString& name, const QByteArray& content) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

/// Writes a whole file, creating its folder; optionally executable. False when it cannot.
bool writeFile(const QString& path, const QByteArray& content, bool executable = false);

/// Reads a whole file; an empty array when it cannot be read.
QByteArray readAll(const QString& path);
