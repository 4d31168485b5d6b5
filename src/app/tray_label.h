#pragma once

#include <QColor>
#include <QImage>
#include <QString>

/// The tray has no room for text beside an icon, so the speed label is painted into the icon
/// itself: a square of the tray's icon size, the label's halves compacted to fit ("↓ 1.2 MB/s" →
/// "↓1.2M"), one line each; the tooltip keeps the full text.
/// The font size comes from the guide (the widest label expected), never from the label, so the
/// text keeps its size from one second to the next; the colour suits a light or a dark panel.
QImage paintTrayLabel(const QString& label, const QString& guide, int size, qreal devicePixelRatio, bool lightTaskbar);

/// The text colour on a light or a dark panel.
QColor trayLabelColor(bool lightTaskbar);
