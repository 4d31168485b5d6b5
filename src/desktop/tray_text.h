#pragma once

#include "core/settings_types.h"
#include "desktop/usage_store.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

/// What the tray shows for one pair of live speeds (bytes per second).
struct TrayText {
    QString label;   ///< "↓ 1.2 MB/s  ↑ 35 KB/s", or one half for the download and upload modes
    QString tooltip; ///< "Korvane\n↓ 1.2 MB/s   ↑ 35 KB/s"
    QString guide;   ///< the widest label expected, which keeps the label's width steady

    /// The "setTrayText" message: "tooltip", "label", "guide".
    QVariantMap toMap() const;
    bool operator==(const TrayText&) const = default;
};

/// The tray label alone.
QString trayLabel(IconMode mode, bool bits, double rxPerSecond, double txPerSecond);
TrayText trayText(IconMode mode, bool bits, double rxPerSecond, double txPerSecond);

/// The tray menu as item maps: today's usage rows (disabled; the mobile row only once there is
/// mobile traffic or a mobile interface), "Open Korvane", the "Start at login" check item and
/// "Quit Korvane", with separators.
QVariantList trayMenuItems(const DailyUsage& today, bool mobileInterfacePresent, bool launchAtLogin);
