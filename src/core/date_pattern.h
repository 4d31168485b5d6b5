#pragma once

#include <QDateTime>
#include <QStringView>

class QLocale;

/// Formats a local date and time with a CLDR date pattern and English (United States) names:
/// y yy yyyy, M MM MMM MMMM MMMMM (and L for stand-alone), d dd, E…EEE EEEE EEEEE, h hh, H HH,
/// m mm, s ss, S… (fraction of a second, truncated), a ("AM"/"PM", written with a plain space
/// before it by the patterns that use it) and quoted literals ('…', '' for a quote). Other
/// letters are written as they stand.
QString formatDatePattern(const QDateTime& when, QStringView pattern);
QString formatDatePattern(QDate day, QStringView pattern);
/// The same with the month and day names and the AM/PM texts of `names`.
QString formatDatePattern(const QDateTime& when, QStringView pattern, const QLocale& names);
QString formatDatePattern(QDate day, QStringView pattern, const QLocale& names);
