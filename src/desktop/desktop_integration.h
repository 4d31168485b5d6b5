#pragma once

#include "desktop/meter_log.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

/// A path quoted for the Exec key of a Desktop Entry file: "%" doubled; a path with reserved
/// characters put in double quotes with `"`, `` ` ``, `$` and `\` escaped, and every backslash
/// then doubled once more (the format's string escape on top of the quoting rule).
QString desktopExecQuote(const QString& path);

/// The start-at-login entry for `exec`, started with --hidden. Without an icon, the one installed
/// next to the executable ("data/app_icon.png").
QString linuxAutostartEntry(const QString& exec, const std::optional<QString>& icon = std::nullopt);

/// The application-menu entry made from `templateText`: its Exec line pointing at `exec` and
/// followed by exactly one TryExec line, its Icon line at `icon`.
QString linuxMenuEntry(const QString& templateText, const QString& exec, const QString& icon);

/// The menu entry used when the AppImage carries none of its own.
QString builtInMenuEntryTemplate();

/// Where the desktop-integration files are; read from the environment by `fromEnvironment`.
struct IntegrationPaths {
    QString autostartFile;
    QString menuFile;
    QString iconFile;
    QString executable; ///< the running program, links resolved
    std::optional<QString> appImage;
    QString gio = QStringLiteral("gio");

    QString installationIcon() const;
    /// The menu entry shipped inside an AppImage: <executable dir>/../../share/applications/….
    QString bundledMenuEntry() const;

    static IntegrationPaths fromEnvironment();
};

/// Start at login, the application-menu entry and the icons, for per-user Desktop Entry files.
/// Every failure goes to the meter log with its prefix and never stops the caller.
class DesktopIntegration
{
public:
    DesktopIntegration(IntegrationPaths paths, MeterLog& log) : m_paths(std::move(paths)), m_log(log) {}

    const IntegrationPaths& paths() const { return m_paths; }

    /// Whether the start-at-login entry exists.
    bool launchAtLogin() const;
    /// Writes or removes the start-at-login entry; answers whether it exists afterwards.
    QCoro::Task<bool> setLaunchAtLogin(bool enabled);
    /// At start, with an existing entry and an AppImage: points the entry at where the AppImage
    /// is now, so a moved AppImage keeps starting at login.
    QCoro::Task<void> refreshAutostart();
    /// Installs the icon, marks the AppImage file with it and adds the program to the app menu.
    QCoro::Task<void> integrateAppImage();

private:
    QCoro::Task<void> installIcon();
    QCoro::Task<void> setFileIcon();
    QString autostartEntry() const;

    IntegrationPaths m_paths;
    MeterLog& m_log;
};
