#include "app/shell_actions.h"

#include "core/app_log.h"
#include "desktop/meter_service.h"
#include "features/live/live_controller.h"
#include "features/settings/settings_controller.h"
#include "features/updates/update_checker.h"

#include <utility>

ShellActions::ShellActions(SettingsController& settings, UpdateChecker& updates, LiveController& live,
                           MeterService& meter, QObject* parent)
    : QObject(parent), m_settings(settings), m_updates(updates), m_live(live), m_meter(meter),
      m_topBar(QDBusConnection::sessionBus(), qEnvironmentVariable("XDG_CURRENT_DESKTOP"))
{
}

ShellActions::~ShellActions() = default;

void ShellActions::command(const QString& name, int arg)
{
    if (m_shell)
        Q_EMIT menuCommand(name, arg);
}

void ShellActions::bootMeter()
{
    if (!std::exchange(m_booted, true))
        runDetached(startMeter());
}

void ShellActions::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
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

QCoro::Task<void> ShellActions::startMeter()
{
    QPointer<ShellActions> self(this);
    co_await m_settings.applyTrayConfig();
    if (!self || !m_settings.meterEnabled())
        co_return;
    QCoro::Task<bool> started = m_meter.startMeter();
    m_settings.setOnboarded();
    co_await std::move(started);
    if (self)
        co_await m_live.refreshUsage();
}
