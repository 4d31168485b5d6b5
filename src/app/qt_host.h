#pragma once

#include "desktop/host_channel.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>

class QQuickCloseEvent;
class QQuickWindow;

/// The native host of the window and the tray, in this process: the program's calls on the
/// desktop channel arrive in `invoke`, and what the user and the desktop do (menu choices, the
/// menu opening, theme and metered changes, a tray appearing or going, the application quitting)
/// goes to the program's handler. The tray icon shows the speed label painted into it.
class QtHost : public QObject, public HostChannel
{
    Q_OBJECT
public:
    /// The answer to closing the window when close-to-tray is off: true to quit.
    using ExitRequest = std::function<QCoro::Task<bool>()>;
    /// Builds the window the first time it is shown; none when it cannot be built.
    using WindowFactory = std::function<QQuickWindow*()>;

    explicit QtHost(QObject* parent = nullptr);
    ~QtHost() override;

    QCoro::Task<HostReply> invoke(const QString& method, const QVariantMap& arguments = {}) override;
    void setHandler(Handler handler) override;

    /// The window the host shows, hides and guards against closing.
    void setWindow(QQuickWindow* window);
    /// The window is built when first shown: a program started hidden into the tray carries no
    /// window, scene graph or QML engine until the user opens it.
    void setWindowFactory(WindowFactory factory) { m_windowFactory = std::move(factory); }
    bool windowShown() const;
    void setExitRequest(ExitRequest request) { m_exitRequest = std::move(request); }
    void showWindow();

    bool closeToTray() const { return m_closeToTray; }
    QMenu& menu() { return m_menu; }
    QSystemTrayIcon& trayIcon() { return m_tray; }
    QString trayLabel() const { return m_label; }

    /// Whether the desktop shows tray icons now (a StatusNotifierItem watcher or an XEmbed tray).
    static bool trayAvailableNow();
    /// Whether the panel is light, judged from the desktop's palette.
    static bool lightTaskbarNow();
    /// Whether the desktop's colours are dark (what "system" theme mode follows).
    static bool darkDesktopNow();

Q_SIGNALS:
    void desktopDarkChanged(bool dark);

private:
    void call(const QString& method, const QVariantMap& arguments = {});
    void setMenuItems(const QVariantList& items);
    void repaintIcon();
    void onWindowClosing(QQuickCloseEvent* close);
    void checkTrayAvailability();
    bool eventFilter(QObject* watched, QEvent* event) override;
    int iconSize() const;

    Handler m_handler;
    ExitRequest m_exitRequest;
    WindowFactory m_windowFactory;
    QSystemTrayIcon m_tray;
    QMenu m_menu;
    QPointer<QQuickWindow> m_window;
    QTimer m_trayWatch;
    bool m_trayShown = true;
    bool m_trayWanted = false;
    bool m_closeToTray = false;
    bool m_lightTaskbar = false;
    QString m_label;
    QString m_guide;
};
