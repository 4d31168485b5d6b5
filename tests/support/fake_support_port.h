#pragma once

#include "features/support/support_controller.h"

#include <QCoro/QCoroTimer>
#include <QStringList>

#include <chrono>

/// A support port answering from memory and recording the addresses it was asked to open.
class FakeSupportPort : public SupportPort
{
public:
    QCoro::Task<std::optional<DeviceInfo>> deviceInfo() override { co_return std::optional<DeviceInfo>(device); } // a copy: QCoro 0.8 moves from an lvalue
    QCoro::Task<QString> networkType() override { co_return QString(network); }
    QCoro::Task<QString> nativeLog() override
    {
        if (logDelay.count() > 0)
            co_await QCoro::sleepFor(logDelay);
        co_return QString(native);
    }
    QCoro::Task<bool> shareText(const QString& text, std::optional<QRect> anchor) override
    {
        shared << text;
        anchors << anchor;
        co_return canShare;
    }
    ReportSettings settings() const override { return reportSettings; }
    QString currentVersion() const override { return QStringLiteral("1.5.0"); }
    bool openUrl(const QString& address) override
    {
        opened << address;
        return opens;
    }

    std::optional<DeviceInfo> device = DeviceInfo{QStringLiteral("Linux Debian GNU/Linux 12"),
                                                  QStringLiteral("1.5.0"), 42, true, false};
    QString network = QStringLiteral("wifi");
    QString native = QStringLiteral("meter started\n\ntray shown");
    ReportSettings reportSettings;
    std::chrono::milliseconds logDelay{0}; ///< how long reading the meter's log takes
    bool canShare = false;
    bool opens = true;
    QStringList opened;
    QStringList shared;
    QList<std::optional<QRect>> anchors;
};
