#include "app/network_manager_names.h"

#include "core/app_log.h"

#include <QCoro/QCoroSignal>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusMetaType>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString kDevice = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kActive = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kConnectionSettings = QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");

/// One call to NetworkManager, answered without blocking the event loop.
QCoro::Task<QDBusMessage> ask(QDBusConnection bus, const QString& path, const QString& method, QVariantList arguments,
                              int timeoutMs, const QString& interface = kProperties)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
    call.setArguments(arguments);
    // A stopped NetworkManager stays stopped: asking is no reason to start it.
    call.setAutoStartService(false);
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, timeoutMs));
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_return watcher.reply();
}

/// What a reply says: its value; no answer in time (NetworkManager busy, as right after a
/// resume; the bus gone), which is worth asking again; or any other error, an answer too: what
/// was asked about is not there (an object gone meanwhile, whose change is on its way; a property
/// an older NetworkManager lacks), or NetworkManager is not running (stopped, masked, not ours to
/// ask).
enum class Outcome { answered, unanswered, absent };

Outcome outcomeOf(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        return Outcome::answered;
    static const QStringList unanswered{
        QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
        QStringLiteral("org.freedesktop.DBus.Error.Timeout"),
        QStringLiteral("org.freedesktop.DBus.Error.TimedOut"),
        QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
    };
    return reply.type() != QDBusMessage::ErrorMessage || unanswered.contains(reply.errorName()) ? Outcome::unanswered
                                                                                               : Outcome::absent;
}

/// The first argument of a reply to Properties.Get, unwrapped; invalid for an error.
QVariant valueOf(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

/// The properties in a reply to Properties.GetAll.
QVariantMap propertiesOf(const QDBusMessage& reply)
{
    return qdbus_cast<QVariantMap>(reply.arguments().first().value<QDBusArgument>());
}

/// A connection's settings as GetSettings gives them: a map of setting names to maps.
using ConnectionSettings = QMap<QString, QVariantMap>;

ConnectionSettings settingsOf(const QDBusMessage& reply)
{
    ConnectionSettings settings;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return settings;
    const QDBusArgument argument = reply.arguments().first().value<QDBusArgument>();
    argument >> settings;
    return settings;
}

QByteArray bytesOf(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QByteArray>(value.value<QDBusArgument>());
    return value.toByteArray();
}

/// A tethered phone's USB identity ("usb:vendor:product:serial"), or "" when `interface` is no
/// USB device with a serial number (a phone without one cannot be told from another alike) and a
/// random hardware address. A phone makes its address up anew each time it tethers, which is
/// why NetworkManager gives it a new profile each time; a USB Ethernet adapter keeps the one its
/// maker gave it, and with it its profiles, which stay apart.
QString usbIdentityOf(const QString& classNet, const QString& interface)
{
    QFile address(classNet + u'/' + interface + QStringLiteral("/address"));
    if (!address.open(QIODevice::ReadOnly))
        return {};
    bool isHex = false;
    const uint firstOctet = address.read(2).toUInt(&isHex, 16);
    if (!isHex || !(firstOctet & 0x02)) // the locally administered bit
        return {};
    // <interface>/device is the USB interface (1-2:1.0); the USB device (1-2) above it holds the ids.
    const QString usbInterface = QFileInfo(classNet + u'/' + interface + QStringLiteral("/device")).canonicalFilePath();
    if (usbInterface.isEmpty())
        return {};
    const QDir device = QFileInfo(usbInterface).dir();
    const auto read = [&device](const char* name) {
        QFile file(device.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(256)).trimmed() : QString();
    };
    const QString vendor = read("idVendor");
    const QString product = read("idProduct");
    const QString serial = read("serial");
    if (vendor.isEmpty() || product.isEmpty() || serial.isEmpty())
        return {};
    return QStringLiteral("usb:%1:%2:%3").arg(vendor, product, serial);
}

/// What the settings tell of a network: whether its link is shared with other devices, and what
/// makes it the same under another profile.
void noteSettings(KnownNetwork& network, const ConnectionSettings& settings, const QString& classNet,
                  const QString& interface)
{
    const QVariantMap wireless = settings.value(QStringLiteral("802-11-wireless"));
    const bool accessPoint = wireless.value(QStringLiteral("mode")).toString() == u"ap";
    network.shared = accessPoint ||
                     settings.value(QStringLiteral("ipv4")).value(QStringLiteral("method")).toString() == u"shared" ||
                     settings.value(QStringLiteral("ipv6")).value(QStringLiteral("method")).toString() == u"shared";
    // A phone's dial-up over Bluetooth is mobile broadband, as a modem's is.
    if (settings.value(QStringLiteral("bluetooth")).value(QStringLiteral("type")).toString() == u"dun")
        network.type = QStringLiteral("mobile");
    if (accessPoint)
        return; // this machine's own hotspot: the same SSID elsewhere is another network
    const QByteArray ssid = bytesOf(wireless.value(QStringLiteral("ssid")));
    if (!ssid.isEmpty()) {
        QString keys = settings.value(QStringLiteral("802-11-wireless-security")).value(QStringLiteral("key-mgmt")).toString();
        if (keys.isEmpty())
            keys = QStringLiteral("none");
        network.identity = QStringLiteral("wifi:") + QString::fromLatin1(ssid.toHex()) + u':' + keys;
    } else if (network.type == u"ethernet") {
        network.identity = usbIdentityOf(classNet, interface);
    }
}

QList<QDBusObjectPath> pathsOf(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>());
    return value.value<QList<QDBusObjectPath>>();
}

} // namespace

NetworkManagerNames::NetworkManagerNames(QDBusConnection bus, QObject* parent)
    : NetworkManagerNames(std::move(bus), Timing{}, QStringLiteral("/sys/class/net"), parent)
{
}

NetworkManagerNames::NetworkManagerNames(QDBusConnection bus, Timing timing, QString classNet, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_timing(timing), m_classNet(std::move(classNet))
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &NetworkManagerNames::scheduleRefresh);
    if (!m_bus.isConnected())
        return; // no system bus: every interface stands for its network
    // Any NetworkManager object: the manager's active connections, a device's, an active
    // connection's name; and a connection's settings saved (renamed).
    m_bus.connect(kService, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    m_bus.connect(kService, QString(), QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection"),
                  QStringLiteral("Updated"), this, SLOT(connectionUpdated()));
    auto* watcher = new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &NetworkManagerNames::scheduleRefresh);
    scheduleRefresh();
}

std::optional<KnownNetwork> NetworkManagerNames::networkOn(const QString& interface) const
{
    const auto found = m_byInterface.constFind(interface);
    if (found == m_byInterface.cend())
        return std::nullopt;
    return *found;
}

bool NetworkManagerNames::isTunnel(const QString& interface) const
{
    if (!m_running || m_byInterface.contains(interface))
        return false;
    // Read once per interface until NetworkManager says something changed: the meter asks twice a tick.
    const auto known = m_pppLinks.constFind(interface);
    if (known != m_pppLinks.cend())
        return *known;
    QFile type(m_classNet + u'/' + interface + QStringLiteral("/type"));
    const bool ppp = type.open(QIODevice::ReadOnly) && type.read(16).trimmed() == "512"; // ARPHRD_PPP
    m_pppLinks.insert(interface, ppp);
    return ppp;
}

QString NetworkManagerNames::typeOf(const QString& connectionType)
{
    if (connectionType == u"802-11-wireless")
        return QStringLiteral("wifi");
    if (connectionType == u"802-3-ethernet")
        return QStringLiteral("ethernet");
    if (connectionType == u"gsm" || connectionType == u"cdma")
        return QStringLiteral("mobile");
    if (connectionType == u"vpn" || connectionType == u"wireguard")
        return QStringLiteral("vpn");
    return QStringLiteral("other");
}

void NetworkManagerNames::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                            const QStringList& invalidated)
{
    const auto touches = [&](const QString& name) {
        return changed.contains(name) || invalidated.contains(name);
    };
    if ((interface == kManager &&
         (touches(QStringLiteral("ActiveConnections")) || touches(QStringLiteral("Devices")))) ||
        (interface == kDevice &&
         (touches(QStringLiteral("ActiveConnection")) || touches(QStringLiteral("IpInterface")))) ||
        (interface == kActive && (touches(QStringLiteral("Id")) || touches(QStringLiteral("Devices")))))
        scheduleRefresh();
}

void NetworkManagerNames::connectionUpdated()
{
    scheduleRefresh();
}

void NetworkManagerNames::scheduleRefresh()
{
    if (m_refreshing) {
        m_again = true; // read once more when this read ends: it may have missed the change
        return;
    }
    runDetached(refresh());
}

QCoro::Task<void> NetworkManagerNames::refresh()
{
    QPointer<NetworkManagerNames> self(this);
    m_refreshing = true;
    m_retry.stop();
    std::optional<Read> networks;
    do {
        m_again = false;
        QCoro::Task<std::optional<Read>> reading = readNetworks(m_bus, m_timing.callTimeoutMs, m_classNet);
        networks = co_await std::move(reading);
        if (!self)
            co_return;
    } while (m_again);
    m_refreshing = false;
    AppLog& log = AppLog::instance();
    if (!networks) {
        // The bytes keep landing on the networks last read, which are right far more often than
        // a placeholder for every interface.
        if (m_failures == 0)
            log.w(
                QStringLiteral("NetworkManager did not answer in time: the networks stay as last read until it does"));
        qint64 delay = m_timing.firstRetryMs;
        for (int n = 0; n < m_failures && delay < m_timing.longestRetryMs; ++n)
            delay *= 2;
        ++m_failures;
        m_retry.start(int(std::min<qint64>(delay, m_timing.longestRetryMs)));
        Q_EMIT readFailed();
        co_return;
    }
    if (std::exchange(m_failures, 0) > 0)
        log.i(QStringLiteral("NetworkManager answered again"));
    m_byInterface = std::move(networks->byInterface);
    m_running = networks->running;
    m_pppLinks.clear();
    Q_EMIT refreshed();
}

QCoro::Task<std::optional<NetworkManagerNames::Read>> NetworkManagerNames::readNetworks(QDBusConnection bus,
                                                                                            int timeoutMs,
                                                                                            QString classNet)
{
    // Tasks are made before they are awaited: g++ 12 mishandles temporaries in co_await.
    Read read;
    Networks& networks = read.byInterface;
    QCoro::Task<QDBusMessage> asking =
        ask(bus, kManagerPath, QStringLiteral("Get"), {kManager, QStringLiteral("Devices")}, timeoutMs);
    const QDBusMessage devices = co_await std::move(asking);
    switch (outcomeOf(devices)) {
    case Outcome::answered:
        break;
    case Outcome::absent:
        co_return read; // not running (or not ours to ask): interfaces stand for themselves
    case Outcome::unanswered:
        co_return std::nullopt;
    }
    // Each device's own active connection is its network. Every active connection also lists
    // its devices, but a VPN plugin's lists the device it runs over, and during a switch the old
    // and the new connection both list it: only the device knows which one it is on.
    QHash<QString, std::optional<KnownNetwork>> byConnection; // each active connection read once
    for (const QDBusObjectPath& path : pathsOf(valueOf(devices))) {
        QCoro::Task<QDBusMessage> reading = ask(bus, path.path(), QStringLiteral("GetAll"), {kDevice}, timeoutMs);
        const QDBusMessage reply = co_await std::move(reading);
        const Outcome outcome = outcomeOf(reply);
        if (outcome == Outcome::unanswered)
            co_return std::nullopt;
        if (outcome == Outcome::absent)
            continue; // gone meanwhile: its change is on its way
        const QVariantMap device = propertiesOf(reply);
        const QString active = device.value(QStringLiteral("ActiveConnection")).value<QDBusObjectPath>().path();
        // The interface that carries IP (a modem's wwan0 or ppp0), else the device's own.
        QString interface = device.value(QStringLiteral("IpInterface")).toString();
        if (interface.isEmpty())
            interface = device.value(QStringLiteral("Interface")).toString();
        if (active.isEmpty() || active == u"/" || interface.isEmpty())
            continue;
        if (!byConnection.contains(active)) {
            QCoro::Task<QDBusMessage> naming = ask(bus, active, QStringLiteral("GetAll"), {kActive}, timeoutMs);
            const QDBusMessage answer = co_await std::move(naming);
            const Outcome named = outcomeOf(answer);
            if (named == Outcome::unanswered)
                co_return std::nullopt;
            std::optional<KnownNetwork> network;
            if (named == Outcome::answered) {
                const QVariantMap properties = propertiesOf(answer);
                KnownNetwork seen{properties.value(QStringLiteral("Uuid")).toString(),
                                  properties.value(QStringLiteral("Id")).toString(),
                                  typeOf(properties.value(QStringLiteral("Type")).toString())};
                if (!seen.id.isEmpty() && !properties.value(QStringLiteral("Vpn")).toBool()) {
                    // Settings the user may not read (another user's connection) tell nothing.
                    const QString settingsPath =
                        properties.value(QStringLiteral("Connection")).value<QDBusObjectPath>().path();
                    if (!settingsPath.isEmpty() && settingsPath != u"/") {
                        QCoro::Task<QDBusMessage> reading =
                            ask(bus, settingsPath, QStringLiteral("GetSettings"), {}, timeoutMs, kConnectionSettings);
                        const QDBusMessage settings = co_await std::move(reading);
                        if (outcomeOf(settings) == Outcome::unanswered)
                            co_return std::nullopt;
                        noteSettings(seen, settingsOf(settings), classNet, interface);
                    }
                    network = seen;
                }
            }
            byConnection.insert(active, network);
        }
        if (const std::optional<KnownNetwork>& network = byConnection.value(active))
            networks.insert(interface, *network);
    }
    read.running = true;
    co_return read;
}
