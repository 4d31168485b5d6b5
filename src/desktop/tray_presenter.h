#pragma once

#include "desktop/meter_log.h"
#include "desktop/tray_port.h"

#include <QCoro/QCoroTask>

#include <optional>

/// The meter's face in the tray: sends the label and the menu only when they changed, switches
/// the icon and close-to-tray together, and turns every failure of the host into a line of the
/// meter log ("setTrayText failed: …") and a default, so the host can never stop the meter.
class TrayPresenter
{
public:
    TrayPresenter(TrayPort& port, MeterLog& log) : m_port(port), m_log(log) {}

    TrayPort& port() { return m_port; }

    /// A question to the host; none when it cannot tell or failed (logged under `what`).
    QCoro::Task<std::optional<bool>> ask(const char* what, QCoro::Task<std::optional<bool>> call);
    /// An order to the host; a failure is logged under `what`.
    QCoro::Task<void> tell(const char* what, QCoro::Task<void> call);

    /// Sends the reading unless its label is the one sent last.
    QCoro::Task<void> showReading(const TrayReading& reading);
    /// Sends the menu unless it equals the one sent last.
    QCoro::Task<void> showMenu(const TrayMenu& items);
    /// Shows or hides the icon (and closing the window hides it, or not); the next label and
    /// menu are sent whatever the last ones were.
    QCoro::Task<void> setShown(bool shown);
    void forgetLabel() { m_lastLabel.reset(); }
    void forgetMenu() { m_lastMenu.reset(); }

private:
    TrayPort& m_port;
    MeterLog& m_log;
    std::optional<QString> m_lastLabel;
    std::optional<TrayMenu> m_lastMenu;
};
