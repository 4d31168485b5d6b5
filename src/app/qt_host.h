#pragma once

#include "app/sni/status_notifier_item.h"
#include "desktop/tray_port.h"

class NetworkNames;
class NetworkManagerNames;

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>
#include <memory>

class QQuickWindow;

/// The host of the window and the tray, in this process: it shows what the meter sends through
/// the tray port, and passes on what the user and the desktop do (menu choices, the menu
/// opening, metered changes, a tray appearing or going, the application quitting) to the
/// meter's events. Where the desktop's panel draws tray labels and runs a StatusNotifierWatcher,
/// the host publishes its own tray item with the speed label as text for the panel to draw;
/// elsewhere (XEmbed trays, Plasma, Xfce) the tray icon shows the label painted into it.
class QtHost : public QObject, public TrayPort
{
    Q_OBJECT
public:
    /// The answer to closing the window when close-to-tray is off: true to quit.
    using ExitRequest = std::function<QCoro::Task<bool>()>;
    /// Builds the window when it is shown and none exists; none when it cannot be built.
    using WindowFactory = std::function<QQuickWindow*()>;
    /// Gives back a window hidden into the tray, with everything only it needs.
    using WindowRelease = std::function<void()>;

    /// Whether the desktop shows tray icons now; tests hand in their own answer.
    using TrayProbe = std::function<bool()>;

    explicit QtHost(QObject* parent = nullptr, TrayProbe trayProbe = &QtHost::trayAvailableNow);
    ~QtHost() override;

    void setEvents(TrayEvents* events) override { m_events = events; }
    QCoro::Task<std::optional<bool>> trayAvailable() override;
    QCoro::Task<std::optional<bool>> isMetered() override;
    QCoro::Task<void> setTrayLabel(TrayReading reading) override;
    QCoro::Task<void> setTrayMenu(TrayMenu items) override;
    QCoro::Task<void> setTrayVisible(bool visible) override;
    QCoro::Task<void> setCloseToTray(bool enabled) override;
    QCoro::Task<void> showWindow() override;
    QCoro::Task<void> hideWindow() override;
    QCoro::Task<void> quit() override;

    /// The window the host shows, hides and guards against closing.
    void setWindow(QQuickWindow* window);
    /// The window is built when first shown: a program started hidden into the tray carries no
    /// window, scene graph or QML engine until the user opens it.
    void setWindowFactory(WindowFactory factory) { m_windowFactory = std::move(factory); }
    /// Hidden into the tray, the window is released (a program that lives in the tray all day
    /// keeps only what the tray needs) and the next opening builds it again.
    void setWindowRelease(WindowRelease release) { m_windowRelease = std::move(release); }
    bool windowShown() const;
    void setExitRequest(ExitRequest request) { m_exitRequest = std::move(request); }
    /// Shows and raises the window, building it the first time.
    void raiseWindow();

    bool closeToTray() const { return m_closeToTray; }
    QMenu& menu() { return m_menu; }
    QSystemTrayIcon& trayIcon() { return m_tray; }
    /// The own tray item; none on XEmbed trays and Plasma.
    StatusNotifierItem* trayItem() const { return m_item.get(); }
    /// The label shown in the tray, "↓ 1.2 MB/s  ↑ 35 KB/s" (empty before the first reading).
    QString trayLabel() const { return m_reading ? m_reading->label() : QString(); }

    /// Whether the desktop shows tray icons now (a StatusNotifierItem watcher or an XEmbed tray).
    static bool trayAvailableNow();
    /// Looks whether a tray came or went, and tells the meter when it did (also every few
    /// seconds by itself).
    void checkTrayAvailability();
    /// Whether a tray shows Korvane now: its own item's panel, else the one Qt found.
    bool trayShownNow() const;
    /// Keeps the own item's label one width in GNOME's top bar, in the font GNOME says it uses
    /// (asked of gsettings by processes this host owns).
    void keepTopBarLabelSteady();
    /// Whether the panels of the desktop named (XDG_CURRENT_DESKTOP) draw a tray item's label.
    static bool panelDrawsTrayLabels(const QString& currentDesktop);
    /// Whether the panel is light, judged from the desktop's palette.
    static bool lightTaskbarNow();
    /// Whether the desktop's colours are dark (what "system" theme mode follows).
    static bool darkDesktopNow();

    /// Who names the networks the meter counts (NetworkManager on the system bus), made on the
    /// first call: only the process's own meter asks.
    const NetworkNames& networkNames();

Q_SIGNALS:
    void desktopDarkChanged(bool dark);

private:
    /// Hands an event to the meter, if it listens, without waiting for it.
    void tell(const std::function<QCoro::Task<void>(TrayEvents&)>& event);
    /// Publishes the own tray item where the desktop's panel draws labels, now or once its
    /// watcher starts.
    void watchForLabelPanel();
    bool publishOwnTrayItem();
    void repaintIcon();
    void hideIntoTray();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TrayEvents* m_events = nullptr;
    TrayProbe m_trayProbe;
    ExitRequest m_exitRequest;
    WindowFactory m_windowFactory;
    WindowRelease m_windowRelease;
    QSystemTrayIcon m_tray;
    std::unique_ptr<StatusNotifierItem> m_item; ///< the own tray item, when published
    std::unique_ptr<QDBusServiceWatcher> m_panelWatch;
    std::unique_ptr<NetworkManagerNames> m_networkNames;
    TrayMenu m_menuItems;
    QMenu m_menu;
    QPointer<QQuickWindow> m_window;
    QTimer m_trayWatch;
    bool m_trayShown = true;
    bool m_trayWanted = false;
    bool m_closeToTray = false;
    bool m_lightTaskbar = false;
    std::optional<QColor> m_trayForeground; ///< what an XEmbed tray asks its icons to use
    std::optional<TrayReading> m_reading;
};
