#pragma once

#include "features/budget/budget_watcher.h"

#include <QDBusConnection>
#include <QString>

#include <functional>

/// Warnings as desktop notifications: through the freedesktop notification service on the
/// session bus, or, where there is none (or it fails), as the tray icon's message.
class DesktopNotifier : public budget::Notifier
{
public:
    using TrayMessage = std::function<void(const QString& title, const QString& body)>;

    explicit DesktopNotifier(TrayMessage trayMessage, QDBusConnection bus = QDBusConnection::sessionBus());
    void notify(const QString& title, const QString& body) override;

private:
    TrayMessage m_trayMessage;
    QDBusConnection m_bus;
};
