#pragma once

#include "desktop/tray_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <optional>

/// Keeps a tray label one width while its figures change, in a panel that draws it in its own
/// font and ignores XAyatanaLabelGuide (GNOME's AppIndicator extension): after each arrow, the
/// line is filled up to its guide line's width ("↓ 999 MB/s") with figure, punctuation, thin and
/// hair spaces, measured in the panel's font. The figures then sit right-aligned in a steady
/// slot instead of pushing the icons beside them at every change.
class SteadyLabel
{
public:
    explicit SteadyLabel(const QFont& font);

    /// The reading's label, each line filled up to its guide line.
    QString label(const TrayReading& reading) const;

    /// The font GNOME Shell's top bar draws a label in: its interface font (`fontName` as
    /// org.gnome.desktop.interface font-name says it, "Cantarell 11"), bold as the top bar's
    /// buttons are, times the text scaling factor; none for a name that gives no size.
    static std::optional<QFont> gnomeTopBarFont(const QString& fontName, double textScaling);

private:
    QString padded(const TrayLine& line, const TrayLine& guide) const;
    int widthOf(const QString& text) const;

    QFontMetricsF m_metrics; ///< made once: the label changes every second
    QList<std::pair<QChar, int>> m_fillers; ///< each filling space, widest first, with its width
};
