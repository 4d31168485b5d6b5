#include "app/support_port.h"

#include "desktop/desktop_meter.h"
#include "features/settings/settings_controller.h"
#include "features/updates/update_checker.h"

#include <QDesktopServices>
#include <QUrl>

QCoro::Task<std::optional<DeviceInfo>> DesktopSupportPort::deviceInfo()
{
    co_return m_meter.deviceInfo();
}

QCoro::Task<QString> DesktopSupportPort::networkType()
{
    co_return m_meter.networkType();
}

QCoro::Task<QString> DesktopSupportPort::nativeLog()
{
    co_return m_meter.nativeLogs();
}

QCoro::Task<bool> DesktopSupportPort::shareText(const QString&, std::optional<QRect>)
{
    // The Linux desktop has no share sheet: the caller falls back to the clipboard.
    co_return false;
}

ReportSettings DesktopSupportPort::settings() const
{
    return {m_settings.themeMode(), m_settings.seed(),       m_settings.notifStyle(), m_settings.iconMode(),
            m_settings.testSeconds(), m_settings.meterBits(), m_settings.testUnit()};
}

QString DesktopSupportPort::currentVersion() const
{
    return m_updates.currentVersion();
}

bool DesktopSupportPort::openUrl(const QString& address)
{
    return QDesktopServices::openUrl(QUrl(address));
}
