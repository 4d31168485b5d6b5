#include "desktop/desktop_meter.h"

#include "core/app_config.h"
#include "core/app_dirs.h"
#include "core/app_log.h"
#include "core/preferences_store.h"
#include "desktop/tray_text.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSysInfo>

#include <stdexcept>

namespace {

DesktopMeter* theMeter = nullptr;

/// Clears a flag when the scope ends, whichever way it ends.
struct FlagGuard {
    bool& flag;
    ~FlagGuard() { flag = false; }
};

IconMode iconModeNamed(const QString& name)
{
    for (size_t n = 0; n < kIconModeNames.size(); ++n) {
        if (name == QLatin1String(kIconModeNames[n]))
            return IconMode(n);
    }
    return IconMode::total; // the label shows both halves for any other mode
}

QString requireText(const QVariantMap& arguments, const char* key)
{
    const QVariant value = arguments.value(QLatin1String(key));
    if (value.typeId() != QMetaType::QString)
        throw std::invalid_argument(std::string("argument ") + key + " must be a text");
    return value.toString();
}

bool requireBool(const QVariantMap& arguments, const char* key)
{
    const QVariant value = arguments.value(QLatin1String(key));
    if (value.typeId() != QMetaType::Bool)
        throw std::invalid_argument(std::string("argument ") + key + " must be a bool");
    return value.toBool();
}

} // namespace

DesktopMeter::DesktopMeter(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_reader(std::move(dependencies.reader)), m_host(*dependencies.host),
      m_clock(std::move(dependencies.clock)), m_stopwatch(std::move(dependencies.stopwatch)), m_log(m_clock),
      m_usage(dependencies.usageFile, DesktopUsageStore::OnDamage::setAside, m_clock),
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
}

DesktopMeter::~DesktopMeter()
{
    if (theMeter == this)
        theMeter = nullptr;
}

DesktopMeter* DesktopMeter::instance()
{
    return theMeter;
}

QCoro::Task<void> DesktopMeter::init(PreferencesStore& preferences, HostChannel& host)
{
    if (theMeter)
        co_return;
    auto reader = std::make_shared<LinuxNetReader>();
    Dependencies dependencies;
    dependencies.reader = [reader] {
        return reader->read();
    };
    dependencies.host = &host;
    dependencies.usageFile = QDir(desktopDataDir()).filePath(QString::fromLatin1(DesktopUsageStore::kFileName));
    dependencies.paths = IntegrationPaths::fromEnvironment();
    theMeter = new DesktopMeter(std::move(dependencies)); // lives until the process ends

    theMeter->configure(preferences.getBool(QStringLiteral("meterEnabled")).value_or(true),
                        preferences.getBool(QStringLiteral("meterBits")).value_or(false),
                        storedIconMode(preferences.getInt(QStringLiteral("iconMode"))));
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
    m_host.setHandler(
        [this](const QString& method, const QVariantMap& arguments) { return onHostCall(method, arguments); });

    const std::optional<QVariant> tray = co_await hostCall(QStringLiteral("trayAvailable"));
    setTrayAvailable(tray ? tray->toBool() : true);
    if (!m_trayAvailable)
        m_log.add(QStringLiteral("No tray on this desktop: closing the window quits"));
    const std::optional<QVariant> metered = co_await hostCall(QStringLiteral("isMetered"));
    m_metered = metered && metered->toBool();

    if (m_integration.paths().appImage)
        co_await m_integration.integrateAppImage();
    m_launchAtLogin = m_integration.launchAtLogin();
    if (m_launchAtLogin)
        co_await m_integration.refreshAutostart();

    prime();
    co_await applyEnabled();
    if (m_runTimer)
        m_timer.start();
    m_log.add(QStringLiteral("Meter started (tray %1)").arg(m_enabled ? QStringLiteral("on") : QStringLiteral("off")));
}

void DesktopMeter::prime()
{
    try {
        const NetSnapshot snapshot = m_reader();
        for (const IfCounters& counters : snapshot.interfaces)
            m_previous.insert(counters.name, counters);
        m_networkType = networkTypeOf(snapshot);
    } catch (const std::exception& error) {
        m_log.add(QStringLiteral("Counter read failed: ") + QString::fromUtf8(error.what()));
    }
    m_lastTickMicros = m_stopwatch();
}

QString DesktopMeter::networkTypeOf(const NetSnapshot& snapshot) const
{
    if (m_metered && (snapshot.networkType == u"wifi" || snapshot.networkType == u"ethernet"))
        return QStringLiteral("mobile");
    return snapshot.networkType;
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

    qint64 wifiRx = 0, wifiTx = 0, mobileRx = 0, mobileTx = 0;
    QHash<QString, IfCounters> current;
    current.reserve(snapshot.interfaces.size());
    for (const IfCounters& counters : snapshot.interfaces) {
        current.insert(counters.name, counters);
        const auto previous = m_previous.constFind(counters.name);
        if (previous == m_previous.constEnd())
            continue; // a new interface only sets its baseline
        // A counter that went down was reset (or its interface re-created): nothing to count.
        const qint64 rx = std::max<qint64>(counters.rx - previous->rx, 0);
        const qint64 tx = std::max<qint64>(counters.tx - previous->tx, 0);
        if (counters.kind == LinkKind::mobile || counters.name == mobileInterface) {
            mobileRx += rx;
            mobileTx += tx;
        } else {
            wifiRx += rx;
            wifiTx += tx;
        }
    }
    m_previous = std::move(current);
    m_networkType = networkTypeOf(snapshot);

    if (elapsed <= 0.05)
        elapsed = 1;
    m_rxRate = double(wifiRx + mobileRx) / elapsed;
    m_txRate = double(wifiTx + mobileTx) / elapsed;
    m_usage.add(DesktopUsageStore::today(m_clock), wifiRx, wifiTx, mobileRx, mobileTx);

    const LiveSample sample{m_rxRate, m_txRate, m_networkType, false};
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

QCoro::Task<void> DesktopMeter::flush()
{
    const WriteResult result = co_await m_usage.save();
    if (!result)
        m_log.add(QStringLiteral("Saving usage failed: ") + result.error);
}

QCoro::Task<std::optional<QVariant>> DesktopMeter::hostCall(const QString& method, const QVariantMap& arguments)
{
    const HostReply reply = co_await m_host.invoke(method, arguments);
    switch (reply.status) {
    case HostReply::Status::answered:
        co_return reply.value;
    case HostReply::Status::failed:
        m_log.add(method + QStringLiteral(" failed: ") + reply.error);
        break;
    case HostReply::Status::notImplemented:
        break;
    }
    co_return std::nullopt;
}

QCoro::Task<void> DesktopMeter::applyEnabled()
{
    // (Arguments built outside the co_await: g++ 12 cannot keep braced lists across a suspension.)
    const QVariantMap closeToTray{{QStringLiteral("enabled"), m_enabled}};
    co_await hostCall(QStringLiteral("setCloseToTray"), closeToTray);
    const QVariantMap tray{{QStringLiteral("visible"), m_enabled}};
    co_await hostCall(QStringLiteral("setTray"), tray);
    m_lastTrayText.reset();
    m_lastMenu.reset();
    if (m_enabled) {
        co_await refreshTrayText();
        co_await refreshTrayMenu();
    }
}

QString DesktopMeter::trayText() const
{
    return trayLabel(m_iconMode, m_unitBits, m_rxRate, m_txRate);
}

QVariantList DesktopMeter::menuItems() const
{
    return trayMenuItems(m_usage.day(DesktopUsageStore::today(m_clock)), sawMobileInterface(), m_launchAtLogin);
}

bool DesktopMeter::sawMobileInterface() const
{
    return std::any_of(m_previous.begin(), m_previous.end(),
                       [](const IfCounters& counters) { return counters.kind == LinkKind::mobile; });
}

QCoro::Task<void> DesktopMeter::refreshTrayText()
{
    const QString label = trayText();
    if (m_lastTrayText == label)
        co_return; // the usual case: the same label as a second ago
    m_lastTrayText = label;
    const QVariantMap message = ::trayText(m_iconMode, m_unitBits, m_rxRate, m_txRate).toMap();
    co_await hostCall(QStringLiteral("setTrayText"), message);
}

QCoro::Task<void> DesktopMeter::refreshTrayMenu()
{
    QVariantList items = menuItems();
    if (m_lastMenu == items)
        co_return;
    m_lastMenu = items;
    const QVariantMap menu{{QStringLiteral("items"), std::move(items)}};
    co_await hostCall(QStringLiteral("setTrayMenu"), menu);
}

QCoro::Task<bool> DesktopMeter::setLaunchAtLogin(bool enabled)
{
    m_launchAtLogin = co_await m_integration.setLaunchAtLogin(enabled);
    m_lastMenu.reset();
    if (m_enabled)
        co_await refreshTrayMenu();
    co_return m_launchAtLogin;
}

void DesktopMeter::setTrayAvailable(bool available)
{
    if (m_trayAvailable == available)
        return;
    m_trayAvailable = available;
    Q_EMIT trayAvailableChanged(available);
}

QCoro::Task<void> DesktopMeter::onHostCall(const QString& method, const QVariantMap& arguments)
{
    if (method == u"menu") {
        const QString id = arguments.value(QStringLiteral("id")).toString();
        if (id == u"open")
            co_await hostCall(QStringLiteral("showWindow"));
        else if (id == u"login")
            co_await setLaunchAtLogin(!m_launchAtLogin);
        else if (id == u"quit")
            co_await quit();
    } else if (method == u"menuWillShow") {
        m_lastMenu.reset();
        co_await refreshTrayMenu();
    } else if (method == u"themeChanged") {
        if (const auto light = co_await hostCall(QStringLiteral("isLightTaskbar")))
            m_lightTaskbar = light->toBool();
        if (const auto size = co_await hostCall(QStringLiteral("trayIconSize")))
            m_trayIconSize = size->toInt();
        if (m_enabled)
            co_await refreshTrayText();
    } else if (method == u"aboutToQuit") {
        co_await flush();
    } else if (method == u"meteredChanged") {
        const bool metered = arguments.value(QStringLiteral("metered"), false).toBool();
        if (metered != m_metered) {
            m_metered = metered;
            m_log.add(metered ? QStringLiteral("Connection is metered: counted as mobile data")
                              : QStringLiteral("Connection not metered"));
        }
    } else if (method == u"trayShownChanged") {
        const bool shown = arguments.value(QStringLiteral("shown"), true).toBool();
        if (shown != m_trayAvailable) {
            setTrayAvailable(shown);
            m_log.add(shown ? QStringLiteral("Tray available again") : QStringLiteral("Tray no longer shown"));
        }
    }
}

QCoro::Task<void> DesktopMeter::quit(QString reason)
{
    m_log.add(reason);
    m_quitting = true;
    co_await flush();
    co_await hostCall(QStringLiteral("quit"));
}

QCoro::Task<DesktopMeter::ExitAnswer> DesktopMeter::didRequestAppExit()
{
    if (m_enabled && m_trayAvailable && !m_quitting) {
        co_await hostCall(QStringLiteral("hideWindow"));
        co_return ExitAnswer::cancel;
    }
    co_await flush();
    co_return ExitAnswer::exit;
}

QCoro::Task<std::optional<QVariant>> DesktopMeter::handle(const QString& method, const QVariantMap& arguments)
{
    if (method == u"startMeter" || method == u"stopMeter") {
        m_enabled = method == u"startMeter";
        co_await applyEnabled();
        co_return QVariant(true);
    }
    if (method == u"isMeterRunning")
        co_return QVariant(m_enabled);
    if (method == u"setConfig") {
        const QVariant bits = arguments.value(QStringLiteral("unitBits"));
        if (bits.typeId() == QMetaType::Bool)
            m_unitBits = bits.toBool();
        const QVariant mode = arguments.value(QStringLiteral("iconMode"));
        if (mode.typeId() == QMetaType::QString)
            m_iconMode = iconModeNamed(mode.toString());
        m_lastTrayText.reset();
        if (m_enabled)
            co_await refreshTrayText();
        co_return QVariant(true);
    }
    if (method == u"getToday")
        co_return QVariant(m_usage.day(DesktopUsageStore::today(m_clock)).toMap());
    if (method == u"getUsage") {
        QVariantList days;
        for (const DailyUsage& day : m_usage.range(requireText(arguments, "from"), requireText(arguments, "to")))
            days << day.toMap();
        co_return QVariant(days);
    }
    if (method == u"clearUsage") {
        m_usage.clear();
        co_await flush();
        m_lastMenu.reset();
        co_return QVariant(true);
    }
    if (method == u"getLaunchAtLogin")
        co_return QVariant(m_integration.launchAtLogin());
    if (method == u"setLaunchAtLogin")
        co_return QVariant(co_await setLaunchAtLogin(requireBool(arguments, "enabled")));
    if (method == u"getDeviceInfo") {
        const QVariantMap info{
            {QStringLiteral("desktop"), QStringLiteral("Linux ") + QSysInfo::prettyProductName()},
            {QStringLiteral("appVersion"), appconfig::version()},
            {QStringLiteral("appBuild"), appconfig::buildNumber()},
            {QStringLiteral("meterRunning"), m_enabled},
            {QStringLiteral("launchAtLogin"), m_integration.launchAtLogin()},
        };
        co_return QVariant(info);
    }
    if (method == u"getNativeLogs")
        co_return QVariant(m_log.lines().join(u'\n'));
    if (method == u"getNetworkType")
        co_return QVariant(m_networkType);
    if (method == u"hasMobileData")
        co_return QVariant(m_metered || sawMobileInterface());
    if (method == u"shareText")
        co_return QVariant(false);
    co_return std::nullopt;
}
