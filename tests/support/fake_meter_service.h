#pragma once

#include "desktop/meter_service.h"

#include <QHash>
#include <QList>
#include <QStringList>

/// Records every call in order; "setConfig" calls keep their configuration.
class FakeMeterService : public MeterService
{
public:
    QCoro::Task<bool> startMeter() override
    {
        calls << QStringLiteral("start");
        co_return true;
    }
    QCoro::Task<void> stopMeter() override
    {
        calls << QStringLiteral("stop");
        co_return;
    }
    QCoro::Task<void> setConfig(TrayConfig config) override
    {
        calls << QStringLiteral("setConfig");
        configs << config;
        co_return;
    }

    void setCountsAsMobile(const QString& networkId, CountsAsMobile choice) override
    {
        calls << QStringLiteral("setCountsAsMobile");
        mobileChoices.insert(networkId, choice);
    }

    QStringList calls;
    QHash<QString, CountsAsMobile> mobileChoices;
    QList<TrayConfig> configs;
};
