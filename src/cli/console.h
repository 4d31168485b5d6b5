#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTextStream>

namespace cli {

/// The command line's standard output and error, as text streams kept for the process.
inline QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

inline QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

/// "Try 'korvane usage --help'.": the hint after a mistake on the command line.
inline QString tryHelp(const QString& command)
{
    //: After a mistake on the command line; %1 is what to type ("korvane usage") and stays as it is.
    return QCoreApplication::translate("CommandLine", "Try '%1 --help'.").arg(command);
}

} // namespace cli
