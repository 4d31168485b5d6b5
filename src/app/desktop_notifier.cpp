#include "app/desktop_notifier.h"

#include "core/app_dirs.h"
#include "core/app_log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

constexpr int kServerDecidesTimeout = -1;

} // namespace

DesktopNotifier::DesktopNotifier(TrayMessage trayMessage, QDBusConnection bus)
    : m_trayMessage(std::move(trayMessage)), m_bus(std::move(bus))
{
}

void DesktopNotifier::notify(const QString& title, const QString& body)
{
    if (!m_bus.isConnected()) {
        AppLog::instance().i(QStringLiteral("No session bus for notifications; shown in the tray"));
        m_trayMessage(title, body);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QString id = QString::fromLatin1(kApplicationId);
    call << QStringLiteral("Korvane") << uint(0) << id << title << body << QStringList()
         << QVariantMap{{QStringLiteral("desktop-entry"), id}} << kServerDecidesTimeout;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, trayMessage = m_trayMessage, title, body] {
                         watcher->deleteLater();
                         const QDBusPendingReply<uint> reply = *watcher;
                         if (!reply.isError())
                             return;
                         AppLog::instance().w(QStringLiteral("Notification service: %1; shown in the tray")
                                                  .arg(reply.error().message()));
                         trayMessage(title, body);
                     });
}
