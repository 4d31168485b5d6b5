#pragma once

#include "core/settings_types.h"
#include "desktop/network_usage_store.h"

#include <QCoro/QCoroTask>

/// How the tray label shows the speeds.
struct TrayConfig {
    bool unitBits = false; ///< bits per second instead of bytes
    IconMode iconMode = IconMode::total;
    bool operator==(const TrayConfig&) const = default;
};

/// What the settings ask of the live meter: the tray meter on or off, how it shows the speeds,
/// and which networks count as mobile data. The desktop meter implements it; tests use a recording fake.
class MeterService
{
public:
    virtual ~MeterService() = default;

    /// Turns the tray meter on; answers whether the meter took the request.
    virtual QCoro::Task<bool> startMeter() = 0;
    /// Turns the tray meter off (measuring and counting go on).
    virtual QCoro::Task<void> stopMeter() = 0;
    /// Shows the label this way from now on (not stored here: the settings store it).
    virtual QCoro::Task<void> setConfig(TrayConfig config) = 0;
    /// Whether a network's traffic counts as mobile data, from the next tick on: the days
    /// already counted stay as they were (not stored here either).
    virtual void setCountsAsMobile(const QString& networkId, CountsAsMobile choice) = 0;
};
