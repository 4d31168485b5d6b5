#pragma once

#include "desktop/tray_text.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

/// One line of the label as it fits a tray slot: "↓ 1.2 MB/s" → "↓1.2M", "↑ 12 Mbps" → "↑12Mb".
QString compactTrayLine(const TrayLine& line);

/// The colours of the painted label: the text, and a thin halo around it where the panel's
/// colour is a guess, so that the text reads on a light and a dark panel alike.
struct TrayLabelColors {
    QColor text;
    std::optional<QColor> halo;

    /// The tray's own foreground colour where it tells one (no halo needed), else light text
    /// with a dark halo, or dark text with a light halo on a panel known to be light.
    static TrayLabelColors choose(std::optional<QColor> trayForeground, bool lightTaskbar);
    bool operator==(const TrayLabelColors&) const = default;
};

/// The tray has no room for text beside an icon, so the speed label is painted into the icon
/// itself: a square of the tray's icon size, one compacted line per direction; the tooltip keeps
/// the full text. The font size comes from the guide (the widest lines expected), never from the
/// speeds, so the text keeps its size from one second to the next.
QImage paintTrayLabel(const TrayReading& reading, int size, qreal devicePixelRatio, const TrayLabelColors& colors);
