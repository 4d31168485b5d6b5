#pragma once

#include "desktop/tray_text.h"

#include <QColor>
#include <QImage>
#include <QString>

/// One line of the label as it fits a tray slot: "↓ 1.2 MB/s" → "↓1.2M", "↑ 12 Mbps" → "↑12Mb".
QString compactTrayLine(const TrayLine& line);

/// The tray has no room for text beside an icon, so the speed label is painted into the icon
/// itself: a square of the tray's icon size, one compacted line per direction; the tooltip keeps
/// the full text. The font size comes from the guide (the widest lines expected), never from the
/// speeds, so the text keeps its size from one second to the next; the colour suits a light or a
/// dark panel.
QImage paintTrayLabel(const TrayReading& reading, int size, qreal devicePixelRatio, bool lightTaskbar);

/// The text colour on a light or a dark panel.
QColor trayLabelColor(bool lightTaskbar);
