#pragma once

#include "core/clock.h"

#include <QString>

#include <optional>

/// The application id: names the data directory, desktop entries and icons.
inline constexpr char kApplicationId[] = "com.brelvik.korvane";

/// Joins path pieces the POSIX way: empty pieces are skipped, an absolute piece starts over,
/// and a separator is added only where the previous piece does not end with one.
QString posixJoin(std::initializer_list<QString> parts);

/// The per-user data directory: $XDG_DATA_HOME (when set and not empty, used exactly as given)
/// or $HOME/.local/share (HOME unset: "."), joined with the application id. Read anew on every
/// call, never cached.
QString desktopDataDir();

/// $XDG_DATA_HOME when set and not empty, else $HOME/.local/share (HOME unset: ".").
QString xdgDataHome();
/// $XDG_CONFIG_HOME when set and not empty, else $HOME/.config (HOME unset: ".").
QString xdgConfigHome();

/// The start-at-login entry: <config home>/autostart/com.brelvik.korvane.desktop.
QString linuxAutostartFile();
/// The application-menu entry: <data home>/applications/com.brelvik.korvane.desktop.
QString linuxMenuFile();
/// The icon in the user's icon theme: <data home>/icons/hicolor/256x256/apps/com.brelvik.korvane.png.
QString linuxIconFile();
/// The running AppImage ($APPIMAGE), unless unset, empty, or the program is a Flatpak or Snap
/// package (FLATPAK_ID or SNAP set at all).
std::optional<QString> appImagePath();

/// The name a damaged data file is moved to: its path, ".damaged-" and the time in whole
/// milliseconds since the Unix epoch.
QString setAsideName(const QString& file, const QDateTime& at);

/// Moves a damaged data file aside within its directory so that it is kept but never read again.
/// Never fails: a file that is gone or cannot be moved is left alone. An earlier set-aside copy
/// is never replaced; should the name be taken (two in one millisecond), the next free
/// millisecond is used.
void setAsideDamaged(const QString& file, const Clock& clock = systemClock());
