#pragma once

#include "core/format.h"
#include "core/settings_types.h"
#include "desktop/usage_store.h"

#include <QList>
#include <QString>

#include <optional>

/// One line of the tray label: an arrow and a speed ("↓", "1.2", "MB/s").
struct TrayLine {
    QChar arrow;
    SpeedParts speed;

    /// "↓ 1.2 MB/s"
    QString text() const { return arrow + u' ' + speed.text(); }
    bool operator==(const TrayLine&) const = default;
};

/// What the tray shows for one pair of live speeds (bytes per second): the numbers and how to
/// show them. The meter hands this to the tray; the tray formats and paints it.
struct TrayReading {
    IconMode mode = IconMode::total;
    bool bits = false;
    double rx = 0;
    double tx = 0;
    QString net = QStringLiteral("other"); ///< the network's kind, as LiveSample::net
    QString networkName = {};              ///< its name, or "" when nobody names it

    /// The lines the label shows: download and upload for "total", one of them otherwise.
    QList<TrayLine> lines(Wording wording = Wording::shown) const;
    /// The widest lines expected (999 MB/s, or 999 Mbps in bits), which keep the label's size steady.
    QList<TrayLine> guideLines() const;
    /// "↓ 1.2 MB/s  ↑ 35 KB/s", or one half for the download and upload modes.
    QString label() const;
    /// The label as programs read it (on the session bus): English figures and units, whatever
    /// the language shown.
    QString plainLabel() const;
    /// "Korvane\n↓ 1.2 MB/s   ↑ 35 KB/s", and "\nWi‑Fi · Home" when the network has a name.
    QString tooltip() const;
    /// "↓ 999 MB/s  ↑ 999 MB/s" for "total", else "↓ 999 MB/s".
    QString guide() const;
};

/// The items of the tray menu, by what choosing them does.
enum class TrayMenuId { today, wifi, mobile, budget, open, login, quit, separator };

/// One entry of the tray menu: a separator, a disabled usage row, a command or a check item.
struct TrayMenuItem {
    TrayMenuId id = TrayMenuId::separator;
    QString label;
    bool enabled = true;
    std::optional<bool> checked; ///< present only on a check item

    /// A command ("Open Korvane"), a disabled row to read, a check item, a separator.
    static TrayMenuItem command(TrayMenuId id, QString label) { return {id, std::move(label), true, std::nullopt}; }
    static TrayMenuItem row(TrayMenuId id, QString label) { return {id, std::move(label), false, std::nullopt}; }
    static TrayMenuItem check(TrayMenuId id, QString label, bool on) { return {id, std::move(label), true, on}; }
    static TrayMenuItem separator() { return {}; }

    bool isSeparator() const { return id == TrayMenuId::separator; }
    bool operator==(const TrayMenuItem&) const = default;
};
using TrayMenu = QList<TrayMenuItem>;

/// The tray menu: today's usage rows (disabled; the mobile row only once there is mobile
/// traffic or a mobile interface), "Open Korvane", the "Start at login" check item and
/// "Quit Korvane", with separators.
TrayMenu trayMenuItems(const DailyUsage& today, bool mobileInterfacePresent, bool launchAtLogin,
                       const std::optional<QString>& budgetRow = std::nullopt);
