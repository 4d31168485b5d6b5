#include "desktop/tray_presenter.h"

// The results are set inside the handlers and returned after them: g++ 12 mishandles co_return
// inside a catch handler.

QCoro::Task<std::optional<bool>> TrayPresenter::ask(const char* what, QCoro::Task<std::optional<bool>> call)
{
    std::optional<bool> answer;
    std::optional<QString> error;
    try {
        answer = co_await std::move(call);
    } catch (const TrayError& failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (error) {
        m_log.add(QLatin1String(what) + QStringLiteral(" failed: ") + *error);
        answer.reset();
    }
    co_return answer;
}

QCoro::Task<void> TrayPresenter::tell(const char* what, QCoro::Task<void> call)
{
    std::optional<QString> error;
    try {
        co_await std::move(call);
    } catch (const TrayError& failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (error)
        m_log.add(QLatin1String(what) + QStringLiteral(" failed: ") + *error);
}

QCoro::Task<void> TrayPresenter::showReading(const TrayReading& reading)
{
    QString label = reading.label();
    if (m_lastLabel == label)
        co_return; // the usual case: the same label as a second ago
    m_lastLabel = std::move(label);
    co_await tell("setTrayText", m_port.setTrayLabel(reading));
}

QCoro::Task<void> TrayPresenter::showMenu(const TrayMenu& items)
{
    if (m_lastMenu == items)
        co_return;
    m_lastMenu = items;
    co_await tell("setTrayMenu", m_port.setTrayMenu(items));
}

QCoro::Task<void> TrayPresenter::setShown(bool shown)
{
    co_await tell("setCloseToTray", m_port.setCloseToTray(shown));
    co_await tell("setTray", m_port.setTrayVisible(shown));
    forgetLabel();
    forgetMenu();
}
