#pragma once

#include "core/command_line.h"
#include "desktop/usage_store.h"

#include <QString>

#include <optional>

/// "korvane meter": the live speed for a bar that runs a command (Waybar, polybar, i3blocks,
/// Xfce's Generic Monitor, conky): once, or a line each meter tick with --follow; as the tray's
/// text, Waybar's JSON or a template of the user's. It reads the running Korvane over the session
/// bus without ever starting it; without one it measures the rates itself.
CliCommand meterCommand();

/// One reading of the meter, as the bar is given it.
struct MeterReading {
    bool fromKorvane = false; ///< else measured by the command itself (rates only)
    QString text;             ///< the speed as the tray shows it
    double rx = 0;            ///< bytes per second
    double tx = 0;
    QString kind;             ///< "wifi", "ethernet", "mobile", "vpn", "other" or "none"
    QString networkName;
    std::optional<DailyUsage> today;
    std::optional<qint64> budgetUsed;
    qint64 budgetAllowance = 0;
};

/// How a reading is written: the tray's text, Waybar's custom-module JSON, or a template.
struct MeterForm {
    enum class Kind { text, waybar, format } kind = Kind::text;
    QString format;   ///< with Kind::format
    bool bits = false; ///< speeds in bits per second, as the tray's setting says
};

/// The placeholders a template may hold, each with its braces.
QStringList meterPlaceholders();
/// The line for `reading`, without its line feed.
QString meterLine(const MeterReading& reading, const MeterForm& form);
