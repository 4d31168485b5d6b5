#pragma once

// What the fuzz targets share: a Qt application object for the code that wants one, and a
// scratch folder in memory where a target puts the input as the file the parser reads.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "korvane-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

/// A folder of this run, in memory where the machine offers it.
inline const QTemporaryDir& scratch()
{
    static QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/korvane-fuzz-XXXXXX")
                                                       : QDir::tempPath() + QStringLiteral("/korvane-fuzz-XXXXXX"));
    if (!dir.isValid())
        std::abort();
    return dir;
}

/// Writes the input as `name` in the scratch folder and answers its path.
inline QString asFile(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = scratch().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// A check the target makes of the parser's answer; a failure is a finding.
inline void require(bool holds, const char* what)
{
    if (!holds) {
        fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz
