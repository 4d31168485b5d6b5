/*
 * Keeps one snapshot of the meter's and budget's figures and puts it on the session bus. The
 * constructor fills the snapshot, and from then on each live signal from the meter replaces it and
 * works out which properties differ. Property reads from the bus are answered from that snapshot,
 * so they agree with the last announcement. Until publish() has registered the object, ticks still
 * refresh the snapshot but send nothing. Requests coming the other way are turned into window
 * commands and handed to the callback given at construction.
 */
#include "app/session_bus_service.h"

#include "core/app_log.h"
#include "desktop/desktop_meter.h"
#include "features/budget/budget_watcher.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include <array>

namespace {

/// The pages by the names the bus knows them by, in the window's order.
constexpr std::array<const char*, 5> kPages{"live", "speedtest", "usage", "history", "settings"};

// Negative counts become 0, because a plain cast would wrap: -5 would turn into
// 18446744073709551611.
qulonglong bytes(qint64 count)
{
    return qulonglong(std::max<qint64>(0, count));
}

/// The properties whose values differ between `before` and `now`, by their bus names.
QVariantMap changedBetween(const BusFigures& before, const BusFigures& now)
{
    QVariantMap changed;
    // Names must match the Q_PROPERTY names in the header letter for letter, since clients look
    // changes up by them. Values are compared exactly: if only the download rate moves from 0 to
    // 1200, the map holds DownloadRate alone.
    const auto note = [&changed](const char* name, const auto& was, const auto& is) {
        if (was != is)
            changed.insert(QString::fromLatin1(name), QVariant::fromValue(is));
    };
    note("SpeedText", before.speedText, now.speedText);
    note("DownloadRate", before.downloadRate, now.downloadRate);
    note("UploadRate", before.uploadRate, now.uploadRate);
    note("NetworkName", before.networkName, now.networkName);
    note("NetworkKind", before.networkKind, now.networkKind);
    note("TodayReceivedWifiEthernet", before.todayReceivedWifiEthernet, now.todayReceivedWifiEthernet);
    note("TodaySentWifiEthernet", before.todaySentWifiEthernet, now.todaySentWifiEthernet);
    note("TodayReceivedMobile", before.todayReceivedMobile, now.todayReceivedMobile);
    note("TodaySentMobile", before.todaySentMobile, now.todaySentMobile);
    note("BudgetSet", before.budgetSet, now.budgetSet);
    note("BudgetUsed", before.budgetUsed, now.budgetUsed);
    note("BudgetAllowance", before.budgetAllowance, now.budgetAllowance);
    return changed;
}

} // namespace

SessionBusService::SessionBusService(DesktopMeter& meter, budget::BudgetWatcher& budget, WindowCommands commands,
                                     QDBusConnection bus, QObject* parent)
    : QObject(parent), m_meter(meter), m_budget(budget), m_commands(std::move(commands)), m_bus(std::move(bus))
{
    // Read before connecting, so the properties have values before the first tick and that tick
    // has something to compare with.
    m_figures = read();
    connect(&m_meter, &DesktopMeter::live, this, &SessionBusService::ticked);
}

SessionBusService::~SessionBusService()
{
    // The flag stands for the registered object, not the name, so this part also runs when the
    // name was refused.
    if (!m_published)
        return;
    m_bus.unregisterService(QString::fromLatin1(kName));
    m_bus.unregisterObject(QString::fromLatin1(kPath));
}

void SessionBusService::publish()
{
    AppLog& log = AppLog::instance();
    if (!m_bus.isConnected()) {
        log.w(QStringLiteral("No session bus: Korvane is not on it (") + m_bus.lastError().message() + u')');
        return;
    }
    // The object goes on before the name is requested, so a client that sees the name appear
    // already finds the object behind it.
    if (!m_bus.registerObject(QString::fromLatin1(kPath), this,
                              QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSlots)) {
        log.w(QStringLiteral("Korvane's object could not go on the session bus: ") + m_bus.lastError().message());
        return;
    }
    // Set even if the name is then refused: the object stays reachable through the connection's
    // unique name, and changes are still announced.
    m_published = true;
    if (!m_bus.registerService(QString::fromLatin1(kName)))
        log.w(QStringLiteral("The name %1 could not be taken on the session bus: %2")
                  .arg(QString::fromLatin1(kName), m_bus.lastError().message()));
}

BusFigures SessionBusService::read() const
{
    BusFigures figures;
    figures.speedText = m_meter.plainTrayText(); // read by programs: the same in every language
    figures.downloadRate = m_meter.rxRate();
    figures.uploadRate = m_meter.txRate();
    figures.networkName = m_meter.networkName();
    figures.networkKind = m_meter.networkType();
    // Fetched once, so the four totals below come from the same reading.
    const DailyUsage today = m_meter.today();
    figures.todayReceivedWifiEthernet = bytes(today.wifiRx);
    figures.todaySentWifiEthernet = bytes(today.wifiTx);
    figures.todayReceivedMobile = bytes(today.mobileRx);
    figures.todaySentMobile = bytes(today.mobileTx);
    // Without a budget the defaults stay (false, 0, 0), and BudgetSet is what tells that apart
    // from a budget with nothing used yet.
    if (const std::optional<budget::CycleUse> use = m_budget.currentUse()) {
        figures.budgetSet = true;
        figures.budgetUsed = bytes(use->used);
        figures.budgetAllowance = bytes(use->allowance);
    }
    return figures;
}

void SessionBusService::ticked()
{
    const BusFigures now = read();
    const QVariantMap changed = changedBetween(m_figures, now);
    // Stored before the early return, so property reads stay current while unpublished. It also
    // means that changes lost in a failed send are not repeated until those values change again.
    m_figures = now;
    if (changed.isEmpty() || !m_published)
        return;
    // Built by hand because Qt does not emit PropertiesChanged for exported properties by itself.
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The last argument lists properties that changed without their value being given; it is empty
    // because the new values travel in the map.
    signal << QString::fromLatin1(kInterface) << changed << QStringList();
    const bool sent = m_bus.send(signal);
    // Once, not every second: the connection's trouble is the same each time.
    if (!sent && !std::exchange(m_sendFailed, true))
        AppLog::instance().w(QStringLiteral("The meter's figures could not be sent on the session bus: ") +
                             m_bus.lastError().message());
    else if (sent)
        m_sendFailed = false;
}

void SessionBusService::ShowWindow()
{
    // No command: the window is only brought up, on whatever page it has.
    m_commands(std::nullopt);
}

void SessionBusService::ShowPage(const QString& page)
{
    for (std::size_t index = 0; index < kPages.size(); ++index) {
        // The match is exact and case-sensitive, and the position becomes the page number: "usage"
        // gives 2. Reordering kPages would therefore open other pages.
        if (page == QLatin1String(kPages[index])) {
            m_commands(CommandLine::WindowCommand{QStringLiteral("page"), int(index)});
            return;
        }
    }
    // Answers the caller with an error in place of the normal empty reply. This needs a D-Bus call
    // in progress, so the slot is not meant for direct calls from C++.
    sendErrorReply(QDBusError::InvalidArgs,
                   QStringLiteral("No page named \"%1\": live, speedtest, usage, history or settings").arg(page));
}

void SessionBusService::RunSpeedTest()
{
    m_commands(CommandLine::WindowCommand{QStringLiteral("runTest"), 0});
}
