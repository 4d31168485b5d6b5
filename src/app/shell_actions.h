#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

class LiveController;
class MeterChannel;
class SettingsController;
class UpdateChecker;

/// What the home shell does beyond drawing: the start-up after the first frame (meter, then
/// the due update check), the notification step, switching the tray meter, and the host's menu
/// commands, which reach the shell only while it has attached itself.
class ShellActions : public QObject
{
    Q_OBJECT
public:
    ShellActions(SettingsController& settings, UpdateChecker& updates, LiveController& live, MeterChannel& meter,
                 QObject* parent = nullptr);
    ~ShellActions() override;

    /// Makes the shell the receiver of menu commands (`menuCommand`).
    Q_INVOKABLE void attach();
    Q_INVOKABLE void detach();
    /// After the first frame: starts the due update check, starts the meter, then waits for both.
    Q_INVOKABLE void bootMeter();
    /// The notification step (nothing to ask on this desktop), then fresh usage figures.
    Q_INVOKABLE void ensureNotifications();
    /// The tray-meter switch: stores the choice, starts or stops the tray meter, refreshes usage.
    Q_INVOKABLE void setMeterEnabled(bool on);
    /// A check the user asked for: its outcome is shown.
    Q_INVOKABLE void checkForUpdates();

    QCoro::Task<void> boot();
    QCoro::Task<void> startMeter();
    QCoro::Task<void> notifications();

Q_SIGNALS:
    void menuCommand(const QString& name, int arg);

private:
    SettingsController& m_settings;
    UpdateChecker& m_updates;
    LiveController& m_live;
    MeterChannel& m_meter;
    bool m_checkingNotifications = false;
    bool m_attached = false;
};
