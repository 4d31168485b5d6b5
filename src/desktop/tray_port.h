#pragma once

#include "desktop/tray_text.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>

/// What the desktop (through the tray host) tells the meter. Implemented by the meter.
class TrayEvents
{
public:
    /// A menu item was chosen.
    virtual QCoro::Task<void> menuChosen(TrayMenuId id) = 0;
    /// The menu is about to open: its figures should be current.
    virtual QCoro::Task<void> menuWillShow() = 0;
    /// The application is quitting: last chance to save.
    virtual QCoro::Task<void> aboutToQuit() = 0;
    virtual void meteredChanged(bool metered) = 0;
    virtual void trayShownChanged(bool shown) = 0;

protected:
    ~TrayEvents() = default;
};

/// A failure the tray host reports; the meter logs it and goes on with its defaults.
class TrayError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The window and tray host as the meter sees it: the tray icon with its label, tooltip and
/// menu, the window, and what the desktop knows (a tray to show in, a metered connection).
/// The Qt host implements it; tests use a recording fake. Any call may throw TrayError.
class TrayPort
{
public:
    virtual ~TrayPort() = default;

    /// Where the host's events go (none: nowhere).
    virtual void setEvents(TrayEvents* events) = 0;

    /// Whether the desktop can show a tray icon; none when the host cannot tell.
    virtual QCoro::Task<std::optional<bool>> trayAvailable() = 0;
    /// Whether the connection is metered; none when the host cannot tell.
    virtual QCoro::Task<std::optional<bool>> isMetered() = 0;

    virtual QCoro::Task<void> setTrayLabel(TrayReading reading) = 0;
    /// Replaces the whole menu.
    virtual QCoro::Task<void> setTrayMenu(TrayMenu items) = 0;
    virtual QCoro::Task<void> setTrayVisible(bool visible) = 0;
    /// When on, closing the window hides it instead of asking the meter.
    virtual QCoro::Task<void> setCloseToTray(bool enabled) = 0;
    virtual QCoro::Task<void> showWindow() = 0;
    virtual QCoro::Task<void> hideWindow() = 0;
    /// Ends the process once the event loop comes round.
    virtual QCoro::Task<void> quit() = 0;
};

/// The port when there is no host (benchmarks, tools): nothing is shown, nothing is known.
class NoTrayPort : public TrayPort
{
public:
    void setEvents(TrayEvents*) override {}
    QCoro::Task<std::optional<bool>> trayAvailable() override { co_return std::nullopt; }
    QCoro::Task<std::optional<bool>> isMetered() override { co_return std::nullopt; }
    QCoro::Task<void> setTrayLabel(TrayReading) override { co_return; }
    QCoro::Task<void> setTrayMenu(TrayMenu) override { co_return; }
    QCoro::Task<void> setTrayVisible(bool) override { co_return; }
    QCoro::Task<void> setCloseToTray(bool) override { co_return; }
    QCoro::Task<void> showWindow() override { co_return; }
    QCoro::Task<void> hideWindow() override { co_return; }
    QCoro::Task<void> quit() override { co_return; }
};
