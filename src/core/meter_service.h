#pragma once

#include <QCoro/QCoroTask>
#include <QVariantMap>

/// The part of the meter service the settings controller needs: switching the tray meter on and
/// off and passing it the preferences it shows with.
class MeterService
{
public:
    virtual ~MeterService() = default;

    /// Turns the tray meter on; answers whether the meter took the request.
    virtual QCoro::Task<bool> start() = 0;
    /// Turns the tray meter off (measuring and counting go on).
    virtual QCoro::Task<void> stop() = 0;
    /// Hands over "unitBits", "iconMode", "lockScreen", "accent" and "notifStyle".
    virtual QCoro::Task<void> setConfig(QVariantMap config) = 0;
};
