#include "desktop/desktop_meter.h"

#include "core/app_dirs.h"
#include "core/app_log.h"
#include "core/preference_keys.h"
#include "core/preferences_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

/// How soon a link must be named for the bytes it carried before to go to its network.
constexpr qint64 kNamingWaitMicros = 10'000'000;


DesktopMeter* theMeter = nullptr;

/// Clears a flag when the scope ends, whichever way it ends.
struct FlagGuard {
    bool& flag;
    ~FlagGuard() { flag = false; }
};

} // namespace

DesktopMeter::DesktopMeter(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_reader(std::move(dependencies.reader)), m_clock(std::move(dependencies.clock)),
      m_stopwatch(std::move(dependencies.stopwatch)), m_log(m_clock), m_tray(*dependencies.tray, m_log),
      m_usage(dependencies.usageFile, DesktopUsageStore::OnDamage::setAside, m_clock),
      m_networkUsage(QFileInfo(dependencies.usageFile).dir().filePath(QString::fromLatin1(NetworkUsageStore::kFileName)),
                     NetworkUsageStore::OnDamage::setAside, m_clock),
      m_networkNames(dependencies.networkNames),
      m_integration(std::move(dependencies.paths), m_log), m_runTimer(dependencies.runTimer)
{
    if (!m_stopwatch) {
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        m_stopwatch = [elapsed] {
            return elapsed->nsecsElapsed() / 1000;
        };
    }
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] { runDetached(tick()); });
    // Set aside, and counted afresh from now on (the reasons name no network).
    if (!m_usage.loadError().isEmpty())
        m_log.add(QStringLiteral("Usage file damaged, set aside: ") + m_usage.loadError());
    if (!m_networkUsage.loadError().isEmpty())
        m_log.add(QStringLiteral("Usage by network damaged, set aside: ") + m_networkUsage.loadError());
}

DesktopMeter::~DesktopMeter()
{
    m_tray.port().setEvents(nullptr);
    if (theMeter == this)
        theMeter = nullptr;
}

DesktopMeter* DesktopMeter::instance()
{
    return theMeter;
}

QCoro::Task<void> DesktopMeter::init(PreferencesStore& preferences, TrayPort& tray, const NetworkNames* networkNames)
{
    if (theMeter)
        co_return;
    auto reader = std::make_shared<LinuxNetReader>();
    Dependencies dependencies;
    dependencies.reader = [reader] {
        return reader->read();
    };
    dependencies.tray = &tray;
    dependencies.usageFile = QDir(desktopDataDir()).filePath(QString::fromLatin1(DesktopUsageStore::kFileName));
    dependencies.paths = IntegrationPaths::fromEnvironment();
    dependencies.networkNames = networkNames;
    theMeter = new DesktopMeter(std::move(dependencies)); // lives until the process ends

    theMeter->configure(preferences.getBool(prefkey::meterEnabled).value_or(true),
                        preferences.getBool(prefkey::meterBits).value_or(false),
                        storedIconMode(preferences.getInt(prefkey::iconMode)));
    QString problem;
    const MobileChoices choices = readMobileChoices(preferences, &problem);
    if (!problem.isEmpty())
        AppLog::instance().w(QStringLiteral("Settings: ") + problem + QStringLiteral("; left to each link"));
    for (auto it = choices.begin(); it != choices.end(); ++it)
        theMeter->setCountsAsMobile(it.key(), it.value());
    co_await theMeter->start();
}

IconMode DesktopMeter::storedIconMode(std::optional<qint64> stored)
{
    return IconMode(std::clamp<qint64>(stored.value_or(0), 0, 2));
}

void DesktopMeter::configure(bool enabled, bool unitBits, IconMode iconMode)
{
    m_enabled = enabled;
    m_unitBits = unitBits;
    m_iconMode = iconMode;
}

QCoro::Task<void> DesktopMeter::start()
{
    TrayPort& port = m_tray.port();
    port.setEvents(this);

    const std::optional<bool> tray = co_await m_tray.ask("trayAvailable", port.trayAvailable());
    setTrayAvailable(tray.value_or(true));
    if (!m_trayAvailable)
        m_log.add(QStringLiteral("No tray on this desktop: closing the window quits"));
    const std::optional<bool> metered = co_await m_tray.ask("isMetered", port.isMetered());
    m_metered = metered.value_or(false);

    if (m_integration.paths().appImage)
        co_await m_integration.integrateAppImage();
    m_launchAtLogin = m_integration.launchAtLogin();
    if (m_launchAtLogin)
        co_await m_integration.refreshAutostart();

    reconcileStores();
    prime();
    co_await applyEnabled();
    if (m_runTimer)
        m_timer.start();
    m_log.add(QStringLiteral("Meter started (tray %1)").arg(m_enabled ? QStringLiteral("on") : QStringLiteral("off")));
}

void DesktopMeter::reconcileStores()
{
    if (m_networkUsage.sidesUnknown()) {
        assignLegacySides(m_networkUsage, [this](const QString& day) { return m_usage.day(day); }, m_countsAsMobile);
        m_log.add(QStringLiteral("Usage by network: each network's days put on the side they were counted on"));
    }
    // The two files are saved one after the other, and each is set aside alone when damaged.
    // A usage file lost (damaged, or gone) while the days by network are there: the days'
    // totals are built again from them, on the side each was counted on (bytes no network held
    // are lost with the file). Otherwise the usage file decides: a day it does not hold (its
    // Reset saved, the crash came before the other file's) keeps no figures by network, which
    // would show a day that the totals say had no traffic.
    if (!QFileInfo::exists(m_usage.filePath())) {
        QSet<QString> everyNetwork;
        for (const KnownNetwork& network : m_networkUsage.networks())
            everyNetwork.insert(network.id);
        const QList<DailyUsage> days =
            m_networkUsage.days(everyNetwork, QStringLiteral("0000-01-01"), QStringLiteral("9999-12-31"));
        for (const DailyUsage& day : days)
            m_usage.add(day.day, day.wifiRx, day.wifiTx, day.mobileRx, day.mobileTx);
        if (!days.isEmpty())
            m_log.add(QStringLiteral("Usage file lost: %1 day(s) built again from the usage by network").arg(days.size()));
        return;
    }
    const int dropped = m_networkUsage.keepDays([this](const QString& day) { return m_usage.day(day).total() > 0; });
    if (dropped > 0)
        m_log.add(QStringLiteral("Usage by network of %1 day(s) the usage file does not hold, dropped").arg(dropped));
}

void DesktopMeter::prime()
{
    try {
        const NetSnapshot snapshot = m_reader();
        m_previous = baselineOf(snapshot);
        m_networkType = networkTypeOf(snapshot);
        m_networkName = networkNameOf(snapshot);
    } catch (const std::exception& error) {
        m_log.add(QStringLiteral("Counter read failed: ") + QString::fromUtf8(error.what()));
    }
    m_lastTickMicros = m_stopwatch();
}

QString DesktopMeter::networkTypeOf(const NetSnapshot& snapshot)
{
    const bool meteredLink = m_metered && (snapshot.networkType == u"wifi" || snapshot.networkType == u"ethernet");
    if (!snapshot.defaultInterface)
        return meteredLink ? QStringLiteral("mobile") : snapshot.networkType;
    const auto route = std::find_if(snapshot.interfaces.begin(), snapshot.interfaces.end(),
                                    [&](const IfCounters& c) { return c.name == *snapshot.defaultInterface; });
    const LinkKind kind = route == snapshot.interfaces.end() ? LinkKind::other : route->kind;
    if (isTunnel({*snapshot.defaultInterface, kind}))
        return QStringLiteral("vpn"); // the route goes through a VPN: the link below it is not known here
    const KnownNetwork network =
        countedNetwork({*snapshot.defaultInterface, kind}, meteredLink || snapshot.networkType == u"mobile");
    if (sideOf(network) == CountedAs::mobile)
        return QStringLiteral("mobile");
    return snapshot.networkType == u"mobile" ? QStringLiteral("other") : snapshot.networkType;
}

QString DesktopMeter::networkNameOf(const NetSnapshot& snapshot) const
{
    // Only a name NetworkManager gives: an interface's own name says nothing new.
    if (!m_networkNames || !snapshot.defaultInterface)
        return {};
    const std::optional<KnownNetwork> network = m_networkNames->networkOn(*snapshot.defaultInterface);
    return network ? network->name : QString();
}

KnownNetwork DesktopMeter::countedNetwork(const InterfaceBytes& moved, bool linkMobile)
{
    KnownNetwork network = m_networkUsage.resolve(networkOf(moved));
    network.mobileLink = linkMobile || network.type == u"mobile";
    return network;
}

bool DesktopMeter::isTunnel(const InterfaceBytes& moved) const
{
    // Only a link that looks like a modem's own (a PPP link without a device) may be one.
    return moved.kind == LinkKind::mobile && m_networkNames && m_networkNames->isTunnel(moved.name);
}

CountedAs DesktopMeter::sideOf(const KnownNetwork& network) const
{
    if (network.shared)
        return CountedAs::shared;
    return ::countsAsMobile(m_countsAsMobile, network) ? CountedAs::mobile : CountedAs::wifiEthernet;
}

void DesktopMeter::setCountsAsMobile(const QString& networkId, CountsAsMobile choice)
{
    setMobileChoice(m_countsAsMobile, networkId, choice);
    if (choice == CountsAsMobile::always)
        m_hasMobileData = true; // the machine uses mobile data after all
}

QCoro::Task<void> DesktopMeter::tick()
{
    if (m_busy)
        co_return;
    m_busy = true;
    FlagGuard guard{m_busy};

    NetSnapshot snapshot;
    QString readError; // handled after the handler: g++ 12 mishandles co_return inside one
    try {
        snapshot = m_reader();
    } catch (const std::exception& error) {
        readError = QString::fromUtf8(error.what());
        if (readError.isEmpty())
            readError = QStringLiteral("unknown error");
    }
    if (!readError.isEmpty()) {
        // Logged once a minute while it lasts; the next good read covers the whole gap.
        if (m_tickCount % 60 == 0)
            m_log.add(QStringLiteral("Counter read failed: ") + readError);
        ++m_tickCount;
        co_return;
    }

    const qint64 now = m_stopwatch();
    double elapsed = double(now - m_lastTickMicros) / 1e6;
    m_lastTickMicros = now;
    const std::optional<QString> mobileInterface = m_metered ? snapshot.defaultInterface : std::nullopt;
    const CounterDelta delta = counterDelta(m_previous, snapshot, mobileInterface);
    m_previous = baselineOf(snapshot);
    m_networkType = networkTypeOf(snapshot);
    m_networkName = networkNameOf(snapshot);

    // Each interface's bytes to its network, and to mobile or Wi‑Fi & Ethernet as that network
    // counts: per day, the networks' sums are the day's totals. What a shared link carries for
    // other devices is counted apart: the upstream link carries the same bytes.
    const QString today = DesktopUsageStore::today(m_clock);
    CounterDelta split;
    for (const InterfaceBytes& moved : delta.interfaces) {
        if (isTunnel(moved))
            continue; // the link below carries the same bytes
        const KnownNetwork network = countedNetwork(moved, moved.mobile);
        const CountedAs side = sideOf(network);
        if (side == CountedAs::mobile) {
            split.mobileRx += moved.rx;
            split.mobileTx += moved.tx;
        } else if (side == CountedAs::wifiEthernet) {
            split.wifiRx += moved.rx;
            split.wifiTx += moved.tx;
        }
        addByNetwork(today, moved, network, side, now);
    }
    m_usage.add(today, split.wifiRx, split.wifiTx, split.mobileRx, split.mobileTx);
    if (elapsed <= 0.05)
        elapsed = 1;
    m_rxRate = double(split.rx()) / elapsed;
    m_txRate = double(split.tx()) / elapsed;

    const LiveSample sample{m_rxRate, m_txRate, m_networkType, m_networkName};
    QMetaObject::invokeMethod(
        this, [this, sample] { Q_EMIT live(sample); }, Qt::QueuedConnection);

    if (m_enabled)
        co_await refreshTrayText();
    ++m_tickCount;
    if (m_tickCount % 30 == 0)
        co_await flush();
    if (m_tickCount % 10 == 0 && m_enabled)
        co_await refreshTrayMenu();
}

void DesktopMeter::addByNetwork(const QString& day, const InterfaceBytes& moved, const KnownNetwork& network,
                                CountedAs side, qint64 now)
{
    const QString own = QStringLiteral("interface:") + moved.name;
    if (network.id == own) {
        if (!m_networkUsage.network(own))
            m_newPlaceholders.insert(moved.name, now);
    } else if (const auto made = m_newPlaceholders.constFind(moved.name); made != m_newPlaceholders.cend()) {
        if (now - *made <= kNamingWaitMicros)
            m_networkUsage.mergeInto(own, network);
        m_newPlaceholders.erase(made);
    }
    m_networkUsage.add(day, network, moved.rx, moved.tx, side);
}

KnownNetwork DesktopMeter::networkOf(const InterfaceBytes& moved) const
{
    if (m_networkNames) {
        if (std::optional<KnownNetwork> network = m_networkNames->networkOn(moved.name))
            return *network;
    }
    return {QStringLiteral("interface:") + moved.name, moved.name, netName(moved.kind)};
}

QCoro::Task<void> DesktopMeter::flush()
{
    const WriteResult result = co_await m_usage.save();
    if (!result)
        m_log.add(QStringLiteral("Saving usage failed: ") + result.error);
    const WriteResult networks = co_await m_networkUsage.save();
    if (!networks)
        m_log.add(QStringLiteral("Saving usage by network failed: ") + networks.error);
}

bool DesktopMeter::sawMobileInterface() const
{
    return std::any_of(m_previous.begin(), m_previous.end(),
                       [](const IfCounters& counters) { return counters.kind == LinkKind::mobile; });
}
