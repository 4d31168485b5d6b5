#pragma once

#include "desktop/tray_port.h"

#include <QCoro/QCoroSignal>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

/// A tray host for tests: records every call by the name the log gives it ("setTrayText",
/// "setTrayMenu", …) with what it carried, answers the two questions as told (none unless told),
/// fails a call with a message when told, can hold calls until released, and plays the
/// desktop's events to the meter.
class FakeTray : public QObject, public TrayPort
{
    Q_OBJECT
public:
    void setEvents(TrayEvents* events) override { m_events = events; }
    TrayEvents* events() const { return m_events; }

    QCoro::Task<std::optional<bool>> trayAvailable() override
    {
        co_await record(QStringLiteral("trayAvailable"));
        co_return trayShown;
    }
    QCoro::Task<std::optional<bool>> isMetered() override
    {
        co_await record(QStringLiteral("isMetered"));
        co_return metered;
    }
    QCoro::Task<void> setTrayLabel(TrayReading reading) override
    {
        readings << reading;
        co_await record(QStringLiteral("setTrayText"));
    }
    QCoro::Task<void> setTrayMenu(TrayMenu items) override
    {
        menus << items;
        co_await record(QStringLiteral("setTrayMenu"));
    }
    QCoro::Task<void> setTrayVisible(bool visible) override
    {
        trayVisible << visible;
        co_await record(QStringLiteral("setTray"));
    }
    QCoro::Task<void> setCloseToTray(bool enabled) override
    {
        closeToTray << enabled;
        co_await record(QStringLiteral("setCloseToTray"));
    }
    QCoro::Task<void> showWindow() override { co_await record(QStringLiteral("showWindow")); }
    QCoro::Task<void> hideWindow() override { co_await record(QStringLiteral("hideWindow")); }
    QCoro::Task<void> quit() override { co_await record(QStringLiteral("quit")); }

    void release() { Q_EMIT released(); }

    // As told by the test.
    std::optional<bool> trayShown;
    std::optional<bool> metered;
    QHash<QString, QString> failures; ///< call → the host's error message
    QSet<QString> held;
    std::function<void(const QString& call)> onCall;

    // What the tray was told.
    QStringList calls;
    QList<TrayReading> readings;
    QList<TrayMenu> menus;
    QList<bool> trayVisible;
    QList<bool> closeToTray;

Q_SIGNALS:
    void released();

private:
    QCoro::Task<void> record(const QString& call)
    {
        calls << call;
        if (onCall)
            onCall(call);
        if (held.contains(call))
            co_await qCoro(this, &FakeTray::released);
        if (failures.contains(call))
            throw TrayError(failures.value(call).toStdString());
    }

    TrayEvents* m_events = nullptr;
};
