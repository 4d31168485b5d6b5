#include "app/sni/status_notifier_item.h"

#include "core/app_log.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, Handlers handlers, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_handlers(std::move(handlers)), m_menu({[this](TrayMenuId id) {
                                                                                           if (m_handlers.chosen)
                                                                                               m_handlers.chosen(id);
                                                                                       },
                                                                                       [this] {
                                                                                           if (m_handlers.menuOpening)
                                                                                               m_handlers.menuOpening();
                                                                                       }}),
      m_watcher(QString::fromLatin1(kWatcherService), m_bus, QDBusServiceWatcher::WatchForRegistration)
{
    registerDBusTrayTypes();
    connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        // A panel (re)started its watcher: it knows no items yet.
        if (!m_serviceName.isEmpty())
            registerWithWatcher();
    });
}

StatusNotifierItem::~StatusNotifierItem()
{
    if (m_serviceName.isEmpty())
        return;
    m_bus.unregisterObject(QString::fromLatin1(kItemPath));
    m_bus.unregisterObject(QString::fromLatin1(kMenuPath));
    m_bus.unregisterService(m_serviceName);
}

bool StatusNotifierItem::watcherPresent(const QDBusConnection& bus)
{
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(QString::fromLatin1(kWatcherService));
}

QString StatusNotifierItem::publish()
{
    if (!m_bus.isConnected())
        return QStringLiteral("no session bus: ") + m_bus.lastError().message();
    constexpr auto exported =
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSignals;
    if (!m_bus.registerObject(QString::fromLatin1(kItemPath), this, exported) ||
        !m_bus.registerObject(QString::fromLatin1(kMenuPath), &m_menu, exported))
        return QStringLiteral("the item's objects could not be put on the bus");
    const QString name = QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
    if (!m_bus.registerService(name))
        return QStringLiteral("the name ") + name + QStringLiteral(" is taken: ") + m_bus.lastError().message();
    m_serviceName = name;
    registerWithWatcher();
    return {};
}

void StatusNotifierItem::registerWithWatcher()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kWatcherService), QStringLiteral("/StatusNotifierWatcher"),
        QString::fromLatin1(kWatcherService), QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    // Not waited for: the watcher may call back into this item before it answers.
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (call->isError())
            AppLog::instance().w(QStringLiteral("Tray item not taken by the panel: ") + call->error().message());
    });
}

void StatusNotifierItem::setReading(const TrayReading& reading)
{
    m_reading = reading;
    const QString label = m_steady ? m_steady->label(reading) : reading.label();
    const QString guide = reading.guide();
    const QString tooltip = reading.tooltip();
    if (tooltip != m_tooltip) {
        m_tooltip = tooltip;
        Q_EMIT NewToolTip();
    }
    if (label == m_label && guide == m_guide)
        return;
    m_label = label;
    m_guide = guide;
    Q_EMIT XAyatanaNewLabel(m_label, m_guide);
}

void StatusNotifierItem::keepLabelSteady(const QFont& font)
{
    m_steady.emplace(font);
    if (m_reading)
        setReading(*m_reading);
}

void StatusNotifierItem::setIcon(const QList<QImage>& sizes)
{
    m_icon.clear();
    for (const QImage& image : sizes)
        m_icon << DBusImage::fromImage(image);
    Q_EMIT NewIcon();
}

void StatusNotifierItem::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    Q_EMIT NewStatus(status());
}

DBusToolTip StatusNotifierItem::toolTip() const
{
    // The tooltip's first line is the title; the speeds follow.
    const qsizetype split = m_tooltip.indexOf(u'\n');
    if (split < 0)
        return {{}, {}, title(), m_tooltip == title() ? QString() : m_tooltip};
    return {{}, {}, m_tooltip.left(split), m_tooltip.mid(split + 1)};
}

QString StatusNotifierItem::accessibleDescription() const
{
    //: Read by screen readers on the tray item: %1 is the program's name, %2 the speeds it shows
    return m_reading ? tr("%1: %2").arg(title(), m_reading->label()) : title();
}

void StatusNotifierItem::Activate(int, int)
{
    if (m_handlers.activate)
        m_handlers.activate();
}

void StatusNotifierItem::SecondaryActivate(int, int)
{
    Activate(0, 0);
}

void StatusNotifierItem::ContextMenu(int x, int y)
{
    if (m_handlers.contextMenu)
        m_handlers.contextMenu(QPoint(x, y));
}

void StatusNotifierItem::Scroll(int, const QString&)
{
}
