#pragma once

#include <QColor>
#include <QList>

#include <optional>

/// The foreground colour an XEmbed tray asks its icons to use: _NET_SYSTEM_TRAY_COLORS on the
/// window that owns the screen's tray selection (GNOME's, MATE's and Xfce's trays set it from
/// their theme). None where the tray tells none, no XEmbed tray runs, or the display is not X11.
std::optional<QColor> xembedTrayForeground();

/// The foreground in the property's values: red, green and blue in 16 bits each, followed by
/// the error, warning and success colours. None when fewer than three values came.
std::optional<QColor> trayForegroundFrom(const QList<quint32>& values);
