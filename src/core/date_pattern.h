#pragma once

#include <QDateTime>
#include <QStringView>

/// Formats a local date and time with a CLDR date pattern and English (United States) names:
/// y yy yyyy, M MM MMM MMMM MMMMM (and L for stand-alone), d dd, E…EEE EEEE EEEEE, h hh, H HH,
/// m mm, s ss, S… (fraction of a second, truncated), a ("AM"/"PM", written with a plain space
/// before it by the patterns that use it) and quoted literals ('…', '' for a quote). Other
/// letters are written as they stand.
QString formatDatePattern(const QDateTime& when, QStringView pattern);
QString formatDatePattern(QDate day, QStringView pattern);
