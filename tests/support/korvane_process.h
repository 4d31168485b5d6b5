#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

/// One finished run of the korvane program (with the test's environment).
struct KorvaneRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline KorvaneRun runKorvane(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KORVANE_BINARY), arguments);
    process.waitForFinished(10000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
