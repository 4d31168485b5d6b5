#pragma once

#include "features/support/support_controller.h"

class DesktopMeter;
class SettingsController;
class UpdateChecker;

/// The support sections' port over the desktop meter, the settings and the update checker.
class DesktopSupportPort : public SupportPort
{
public:
    DesktopSupportPort(DesktopMeter& meter, const SettingsController& settings, const UpdateChecker& updates)
        : m_meter(meter), m_settings(settings), m_updates(updates)
    {
    }

    QCoro::Task<std::optional<DeviceInfo>> deviceInfo() override;
    QCoro::Task<QString> networkType() override;
    QCoro::Task<QString> nativeLog() override;
    QCoro::Task<bool> shareText(const QString& text, std::optional<QRect> anchor) override;
    ReportSettings settings() const override;
    QString currentVersion() const override;
    bool openUrl(const QString& address) override;

private:
    DesktopMeter& m_meter;
    const SettingsController& m_settings;
    const UpdateChecker& m_updates;
};
