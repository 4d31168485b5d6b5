#pragma once

#include "core/meter_service.h"
#include "desktop/desktop_meter.h"
#include "desktop/host_channel.h"

#include <QDate>
#include <QRectF>

#include <functional>
#include <optional>

/// The one door through which screens and controllers reach the desktop meter: each operation
/// is a request by method name answered by the meter's `handle`, turned into a typed result with
/// a fallback when there is no answer (no meter yet, or a method it does not know).
class MeterChannel : public MeterService
{
public:
    using CommandReceiver = std::function<void(const QString& name, int argument)>;

    explicit MeterChannel(DesktopMeter* meter = DesktopMeter::instance()) : m_meter(meter) {}

    QCoro::Task<bool> start() override;
    QCoro::Task<void> stop() override;
    QCoro::Task<void> setConfig(QVariantMap config) override;
    QCoro::Task<bool> isRunning();
    QCoro::Task<DailyUsage> today();
    /// The stored days from `from` to `to`, ascending; days without traffic are absent.
    QCoro::Task<QList<DailyUsage>> usage(QDate from, QDate to);
    QCoro::Task<void> clearUsage();
    QCoro::Task<bool> launchAtLogin();
    QCoro::Task<bool> setLaunchAtLogin(bool enabled);
    /// Device and program facts for bug reports; an empty map on any error.
    QCoro::Task<QVariantMap> deviceInfo();
    /// The meter's own log; empty on any error.
    QCoro::Task<QString> nativeLogs();
    QCoro::Task<QString> networkType();
    /// Whether this machine uses mobile data; asked once, the first answer kept for good.
    QCoro::Task<bool> hasMobileData();
    QCoro::Task<bool> shareText(const QString& text, std::optional<QRectF> anchor = std::nullopt);
    QCoro::Task<void> checkForUpdates();

    /// The live samples (the meter's `live` signal) and tray visibility; none before the meter.
    DesktopMeter* liveStream() const { return m_meter; }
    bool trayShown() const { return m_meter ? m_meter->trayAvailable() : true; }
    static QString meterPlace() { return QStringLiteral("system tray"); }
    std::optional<QVariant> updaterState() const { return std::nullopt; }

    /// Listens for the host's "command" calls on the "korvane/meter" channel (once; a second
    /// call does nothing) and hands each to the registered receiver, if any.
    void listenToNative(HostChannel& meterChannel);
    void setCommandReceiver(CommandReceiver receiver) { m_receiver = std::move(receiver); }

private:
    QCoro::Task<std::optional<QVariant>> request(const QString& method, const QVariantMap& arguments = {});

    DesktopMeter* m_meter;
    std::optional<bool> m_hasMobileData;
    bool m_listening = false;
    CommandReceiver m_receiver;
};
