#include "app/network_manager_names.h"

#include "core/app_log.h"

#include <QCoro/QCoroSignal>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QPointer>

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString kDevice = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kActive = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

/// One call to NetworkManager, answered without blocking the event loop.
QCoro::Task<QDBusMessage> ask(QDBusConnection bus, const QString& path, const QString& method, QVariantList arguments,
                              int timeoutMs)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kProperties, method);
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

QList<QDBusObjectPath> pathsOf(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>());
    return value.value<QList<QDBusObjectPath>>();
}

} // namespace

NetworkManagerNames::NetworkManagerNames(QDBusConnection bus, QObject* parent)
    : NetworkManagerNames(std::move(bus), Timing{}, parent)
{
}

NetworkManagerNames::NetworkManagerNames(QDBusConnection bus, Timing timing, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_timing(timing)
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
    std::optional<Networks> networks;
    do {
        m_again = false;
        QCoro::Task<std::optional<Networks>> reading = readNetworks(m_bus, m_timing.callTimeoutMs);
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
    m_byInterface = std::move(*networks);
    Q_EMIT refreshed();
}

QCoro::Task<std::optional<NetworkManagerNames::Networks>> NetworkManagerNames::readNetworks(QDBusConnection bus,
                                                                                            int timeoutMs)
{
    // Tasks are made before they are awaited: g++ 12 mishandles temporaries in co_await.
    Networks networks;
    QCoro::Task<QDBusMessage> asking =
        ask(bus, kManagerPath, QStringLiteral("Get"), {kManager, QStringLiteral("Devices")}, timeoutMs);
    const QDBusMessage devices = co_await std::move(asking);
    switch (outcomeOf(devices)) {
    case Outcome::answered:
        break;
    case Outcome::absent:
        co_return networks; // not running (or not ours to ask): interfaces stand for themselves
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
                const KnownNetwork read{properties.value(QStringLiteral("Uuid")).toString(),
                                        properties.value(QStringLiteral("Id")).toString(),
                                        typeOf(properties.value(QStringLiteral("Type")).toString())};
                if (!read.id.isEmpty() && !properties.value(QStringLiteral("Vpn")).toBool())
                    network = read;
            }
            byConnection.insert(active, network);
        }
        if (const std::optional<KnownNetwork>& network = byConnection.value(active))
            networks.insert(interface, *network);
    }
    co_return networks;
}
