#pragma once

#include "core/command_line.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class DesktopMeter;
namespace budget {
class BudgetWatcher;
}

/// What the session bus shows of the meter, as one value: compared tick to tick, so that
/// PropertiesChanged carries only what changed.
struct BusFigures {
    QString speedText;
    double downloadRate = 0;
    double uploadRate = 0;
    QString networkName;
    QString networkKind;
    qulonglong todayReceivedWifiEthernet = 0;
    qulonglong todaySentWifiEthernet = 0;
    qulonglong todayReceivedMobile = 0;
    qulonglong todaySentMobile = 0;
    bool budgetSet = false;
    qulonglong budgetUsed = 0;
    qulonglong budgetAllowance = 0;

    bool operator==(const BusFigures&) const = default;
};

/// Korvane on the session bus (com.brelvik.Korvane at /com/brelvik/Korvane, interface
/// com.brelvik.Korvane1, described in packaging/dbus/): the meter's figures as read-only
/// properties, announced once a tick with only what changed, and three requests that act on the
/// window as a launcher would (show it, show a page, run a speed test). Nothing else changes
/// through it. Made by the process at start-up, so it serves from a hidden start.
class SessionBusService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.brelvik.Korvane1")
    Q_PROPERTY(QString SpeedText READ speedText)
    Q_PROPERTY(double DownloadRate READ downloadRate)
    Q_PROPERTY(double UploadRate READ uploadRate)
    Q_PROPERTY(QString NetworkName READ networkName)
    Q_PROPERTY(QString NetworkKind READ networkKind)
    Q_PROPERTY(qulonglong TodayReceivedWifiEthernet READ todayReceivedWifiEthernet)
    Q_PROPERTY(qulonglong TodaySentWifiEthernet READ todaySentWifiEthernet)
    Q_PROPERTY(qulonglong TodayReceivedMobile READ todayReceivedMobile)
    Q_PROPERTY(qulonglong TodaySentMobile READ todaySentMobile)
    Q_PROPERTY(bool BudgetSet READ budgetSet)
    Q_PROPERTY(qulonglong BudgetUsed READ budgetUsed)
    Q_PROPERTY(qulonglong BudgetAllowance READ budgetAllowance)

public:
    static constexpr const char* kName = "com.brelvik.Korvane";
    static constexpr const char* kPath = "/com/brelvik/Korvane";
    static constexpr const char* kInterface = "com.brelvik.Korvane1";

    /// Shows the window, then runs the window command given ("page" with its index, "runTest").
    using WindowCommands = std::function<void(const std::optional<CommandLine::WindowCommand>&)>;

    SessionBusService(DesktopMeter& meter, budget::BudgetWatcher& budget, WindowCommands commands,
                      QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~SessionBusService() override;

    /// Registers the object and takes the name; a failure (no session bus, the name taken) is
    /// logged, and the meter runs on without it.
    void publish();

    /// The figures now, from the meter and the budget.
    BusFigures read() const;

    QString speedText() const { return m_figures.speedText; }
    double downloadRate() const { return m_figures.downloadRate; }
    double uploadRate() const { return m_figures.uploadRate; }
    QString networkName() const { return m_figures.networkName; }
    QString networkKind() const { return m_figures.networkKind; }
    qulonglong todayReceivedWifiEthernet() const { return m_figures.todayReceivedWifiEthernet; }
    qulonglong todaySentWifiEthernet() const { return m_figures.todaySentWifiEthernet; }
    qulonglong todayReceivedMobile() const { return m_figures.todayReceivedMobile; }
    qulonglong todaySentMobile() const { return m_figures.todaySentMobile; }
    bool budgetSet() const { return m_figures.budgetSet; }
    qulonglong budgetUsed() const { return m_figures.budgetUsed; }
    qulonglong budgetAllowance() const { return m_figures.budgetAllowance; }

public Q_SLOTS: // the interface's methods: every public slot is on the bus
    void ShowWindow();
    void ShowPage(const QString& page);
    void RunSpeedTest();

private:
    /// After each counted tick: the figures read again, and what changed announced.
    void ticked();

    DesktopMeter& m_meter;
    budget::BudgetWatcher& m_budget;
    WindowCommands m_commands;
    QDBusConnection m_bus;
    BusFigures m_figures;
    bool m_published = false;
    bool m_sendFailed = false;
};
