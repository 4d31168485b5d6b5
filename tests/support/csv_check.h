#pragma once

#include "support/temp_data_home.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

/// Python's csv module reads `csv` back and finds the figures of `json` (and `more`) in it.
inline void checkCsvAgainstJson(const QString& kind, const QString& csv, const QString& json, const QString& more = {})
{
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("out.csv"));
    const QString jsonPath = dir.filePath(QStringLiteral("out.json"));
    const QString morePath = dir.filePath(QStringLiteral("more.json"));
    QVERIFY(writeFile(csvPath, csv.toUtf8()) && writeFile(jsonPath, json.toUtf8()) && writeFile(morePath, more.toUtf8()));
    QStringList arguments{QStringLiteral(KORVANE_CSV_CHECK), kind, csvPath, jsonPath};
    if (!more.isEmpty())
        arguments << morePath;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), arguments);
    QVERIFY(python.waitForFinished(30000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardOutput() + python.readAllStandardError());
}

