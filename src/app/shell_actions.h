#pragma once

#include "features/topbar/top_bar_offer.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

class LiveController;
class MeterService;
class SettingsController;
class UpdateChecker;

/// What the home shell does beyond drawing: the start-up after the first frame (the meter; the
/// due update check runs at start-up, window or not), switching the tray meter, and commands from
/// outside the window ("page", "runTest", "settings", "checkUpdates"), which reach the shell only
/// while it has attached itself. A window opened again at once is built before the old one has
/// gone: the shell attached last receives them, and an older one's going does not detach it.
class ShellActions : public QObject
{
    Q_OBJECT
    /// The page the shell shows, kept here so that a window built again after it was released
    /// into the tray opens where the user left it.
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    /// GNOME's top bar, offered where nobody takes a tray item.
    Q_PROPERTY(TopBarOffer* topBar READ topBar CONSTANT)
public:
    ShellActions(SettingsController& settings, UpdateChecker& updates, LiveController& live, MeterService& meter,
                 QObject* parent = nullptr);
    ~ShellActions() override;

    /// Makes `shell` the receiver of commands (`menuCommand`), until it detaches itself.
    Q_INVOKABLE void attach(QObject* shell) { m_shell = shell; }
    Q_INVOKABLE void detach(QObject* shell)
    {
        if (m_shell == shell)
            m_shell = nullptr;
    }
    /// A command for the shell; dropped while no shell is attached.
    void command(const QString& name, int arg);
    /// After the first frame: hands the tray its configuration and starts the tray meter when on.
    /// Once per process: a window built again does not start the meter again.
    Q_INVOKABLE void bootMeter();
    /// The tray-meter switch: stores the choice, starts or stops the tray meter, refreshes usage.
    Q_INVOKABLE void setMeterEnabled(bool on);
    /// A check the user asked for: its outcome is shown.
    Q_INVOKABLE void checkForUpdates();

    QCoro::Task<void> startMeter();

    int page() const { return m_page; }
    TopBarOffer* topBar() { return &m_topBar; }
    void setPage(int page);

Q_SIGNALS:
    void menuCommand(const QString& name, int arg);
    void pageChanged();

private:
    SettingsController& m_settings;
    UpdateChecker& m_updates;
    LiveController& m_live;
    MeterService& m_meter;
    QPointer<QObject> m_shell; // the attached shell, if any
    TopBarOffer m_topBar;
    bool m_booted = false;
    int m_page = 0;
};
