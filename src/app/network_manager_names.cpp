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
constexpr int kCallTimeoutMs = 5000;

/// One call to NetworkManager, answered without blocking the event loop.
QCoro::Task<QDBusMessage> ask(QDBusConnection bus, const QString& path, const QString& method, QVariantList arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kProperties, method);
    call.setArguments(arguments);
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, kCallTimeoutMs));
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_return watcher.reply();
}

/// The first argument of a reply to Properties.Get, unwrapped; invalid for an error.
QVariant valueOf(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

QList<QDBusObjectPath> pathsOf(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>());
    return value.value<QList<QDBusObjectPath>>();
}

} // namespace

NetworkManagerNames::NetworkManagerNames(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus))
{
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
    const auto touches = [&](const QString& name) { return changed.contains(name) || invalidated.contains(name); };
    if ((interface == kManager && touches(QStringLiteral("ActiveConnections"))) ||
        (interface == kDevice && (touches(QStringLiteral("ActiveConnection")) || touches(QStringLiteral("IpInterface")))) ||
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
    do {
        m_again = false;
        QCoro::Task<QHash<QString, KnownNetwork>> reading = readNetworks(m_bus);
        QHash<QString, KnownNetwork> networks = co_await std::move(reading);
        if (!self)
            co_return;
        m_byInterface = std::move(networks);
    } while (m_again);
    m_refreshing = false;
    Q_EMIT refreshed();
}

QCoro::Task<QHash<QString, KnownNetwork>> NetworkManagerNames::readNetworks(QDBusConnection bus)
{
    // Tasks are made before they are awaited: g++ 12 mishandles temporaries in co_await.
    QHash<QString, KnownNetwork> networks;
    QCoro::Task<QDBusMessage> asking =
        ask(bus, kManagerPath, QStringLiteral("Get"), {kManager, QStringLiteral("ActiveConnections")});
    const QDBusMessage active = co_await std::move(asking);
    if (active.type() != QDBusMessage::ReplyMessage)
        co_return networks; // not running (or not answering): interfaces stand for themselves
    for (const QDBusObjectPath& path : pathsOf(valueOf(active))) {
        QCoro::Task<QDBusMessage> reading = ask(bus, path.path(), QStringLiteral("GetAll"), {kActive});
        const QDBusMessage reply = co_await std::move(reading);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            continue; // gone meanwhile: its change is on its way
        const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().first().value<QDBusArgument>());
        const KnownNetwork network{properties.value(QStringLiteral("Uuid")).toString(),
                                   properties.value(QStringLiteral("Id")).toString(),
                                   typeOf(properties.value(QStringLiteral("Type")).toString())};
        if (network.id.isEmpty())
            continue;
        for (const QDBusObjectPath& device : pathsOf(properties.value(QStringLiteral("Devices")))) {
            // The interface that carries IP (a modem's wwan0 or ppp0), else the device's own.
            for (const char* property : {"IpInterface", "Interface"}) {
                QCoro::Task<QDBusMessage> naming =
                    ask(bus, device.path(), QStringLiteral("Get"), {kDevice, QString::fromLatin1(property)});
                const QString name = valueOf(co_await std::move(naming)).toString();
                if (!name.isEmpty()) {
                    networks.insert(name, network);
                    break;
                }
            }
        }
    }
    co_return networks;
}
