#pragma once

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

} // namespace cli
