#include "app/shell_actions.h"

#include "core/app_log.h"
#include "core/settings_controller.h"
#include "core/update_checker.h"
#include "desktop/meter_channel.h"
#include "features/live/live_controller.h"

ShellActions::ShellActions(SettingsController& settings, UpdateChecker& updates, LiveController& live,
                           MeterChannel& meter, QObject* parent)
    : QObject(parent), m_settings(settings), m_updates(updates), m_live(live), m_meter(meter)
{
}

ShellActions::~ShellActions()
{
    detach();
}

void ShellActions::attach()
{
    m_attached = true;
    QPointer<ShellActions> self(this);
    m_meter.setCommandReceiver([self](const QString& name, int arg) {
        if (self)
            Q_EMIT self->menuCommand(name, arg);
    });
}

void ShellActions::detach()
{
    if (std::exchange(m_attached, false))
        m_meter.setCommandReceiver({});
}

void ShellActions::bootMeter()
{
    runDetached(boot());
}

void ShellActions::ensureNotifications()
{
    runDetached(notifications());
}

void ShellActions::checkForUpdates()
{
    runDetached(m_updates.check(false));
}

void ShellActions::setMeterEnabled(bool on)
{
    QPointer<ShellActions> self(this);
    auto run = [](QPointer<ShellActions> self, bool on) -> QCoro::Task<void> {
        co_await self->m_settings.setMeterEnabled(on);
        if (self)
            co_await self->m_live.refreshUsage();
    };
    runDetached(run(self, on));
}

QCoro::Task<void> ShellActions::boot()
{
    QCoro::Task<void> check = m_updates.checkIfDue(); // runs alongside the meter's start
    co_await startMeter();
    co_await std::move(check);
}

QCoro::Task<void> ShellActions::startMeter()
{
    co_await m_settings.syncNative();
    if (!m_settings.meterEnabled())
        co_return;
    QPointer<ShellActions> self(this);
    QCoro::Task<bool> started = m_meter.start();
    m_settings.setOnboarded();
    co_await notifications();
    co_await std::move(started);
    if (self)
        co_await m_live.refreshUsage();
}

QCoro::Task<void> ShellActions::notifications()
{
    if (m_checkingNotifications || !m_attached || !m_settings.meterEnabled())
        co_return;
    m_checkingNotifications = true;
    // No permission to ask for on this desktop: the step completes at once.
    m_checkingNotifications = false;
    co_await m_live.refreshUsage();
}
