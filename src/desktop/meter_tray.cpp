// The desktop meter's tray side: the label and menu it keeps current, and what the tray host
// tells it.
#include "core/app_log.h"
#include "desktop/desktop_meter.h"

QCoro::Task<void> DesktopMeter::applyEnabled()
{
    // The tray is switched first; the label and menu are sent only when it is on.
    co_await m_tray.setShown(m_enabled);
    if (m_enabled) {
        co_await refreshTrayText();
        co_await refreshTrayMenu();
    }
}

TrayReading DesktopMeter::trayReading() const
{
    return {m_iconMode, m_unitBits, m_rxRate, m_txRate, m_networkType, m_networkName};
}

TrayMenu DesktopMeter::menuItems() const
{
    return trayMenuItems(today(), sawMobileInterface(), m_launchAtLogin, m_budgetRow);
}

void DesktopMeter::setBudgetRow(const std::optional<QString>& row)
{
    // An unchanged row ends here, so a caller may repeat it without a menu refresh each time.
    if (m_budgetRow == row)
        return;
    m_budgetRow = row;
    // This is a plain function and cannot await, so the refresh runs on by itself and may finish
    // after the return.
    runDetached(refreshTrayMenu());
}

QCoro::Task<void> DesktopMeter::refreshTrayText()
{
    // A named local lives in the coroutine's frame until the await is over, so the reading stays
    // valid while the call is suspended.
    const TrayReading reading = trayReading();
    co_await m_tray.showReading(reading);
}

QCoro::Task<void> DesktopMeter::refreshTrayMenu()
{
    const TrayMenu items = menuItems();
    co_await m_tray.showMenu(items);
}

void DesktopMeter::setTrayAvailable(bool available)
{
    if (m_trayAvailable == available)
        return;
    m_trayAvailable = available;
    Q_EMIT trayAvailableChanged(available);
}

QCoro::Task<void> DesktopMeter::menuChosen(TrayMenuId id)
{
    switch (id) {
    case TrayMenuId::open:
        co_await m_tray.tell("showWindow", m_tray.port().showWindow());
        break;
    case TrayMenuId::login:
        co_await setLaunchAtLogin(!m_launchAtLogin);
        break;
    case TrayMenuId::quit:
        co_await quit();
        break;
    default: // the usage rows are for reading
        break;
    }
}

QCoro::Task<void> DesktopMeter::menuWillShow()
{
    m_tray.forgetMenu();
    co_await refreshTrayMenu();
}

QCoro::Task<void> DesktopMeter::aboutToQuit()
{
    co_await flush();
}

void DesktopMeter::meteredChanged(bool metered)
{
    if (metered == m_metered)
        return;
    m_metered = metered; // counted so from the next tick
    m_log.add(metered ? QStringLiteral("Connection is metered: counted as mobile data")
                      : QStringLiteral("Connection not metered"));
}

void DesktopMeter::trayShownChanged(bool shown)
{
    // Compared with the stored state so that a repeated report neither emits the signal nor adds a
    // log line.
    if (shown == m_trayAvailable)
        return;
    setTrayAvailable(shown);
    m_log.add(shown ? QStringLiteral("Tray available again") : QStringLiteral("Tray no longer shown"));
}

QCoro::Task<void> DesktopMeter::quit(QString reason)
{
    m_log.add(reason);
    // Must be set before the first await: an exit request that arrives during the flush or the
    // tray's quit would otherwise be answered with cancel and a hidden window.
    m_quitting = true;
    co_await flush();
    co_await m_tray.tell("quit", m_tray.port().quit());
}

QCoro::Task<DesktopMeter::ExitAnswer> DesktopMeter::didRequestAppExit()
{
    // Hiding instead of exiting needs a tray from which the window can be opened again. With the
    // meter off, the tray unavailable or a quit under way, the usage is flushed and the exit goes
    // ahead.
    if (m_enabled && m_trayAvailable && !m_quitting) {
        co_await m_tray.tell("hideWindow", m_tray.port().hideWindow());
        co_return ExitAnswer::cancel;
    }
    co_await flush();
    co_return ExitAnswer::exit;
}
