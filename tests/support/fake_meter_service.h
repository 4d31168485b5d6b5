#pragma once

#include "core/meter_service.h"

#include <QStringList>
#include <QVariantMap>

/// Records every call in order; "setConfig" calls keep their configuration.
class FakeMeterService : public MeterService
{
public:
    QCoro::Task<bool> start() override
    {
        calls << QStringLiteral("start");
        co_return true;
    }
    QCoro::Task<void> stop() override
    {
        calls << QStringLiteral("stop");
        co_return;
    }
    QCoro::Task<void> setConfig(QVariantMap config) override
    {
        calls << QStringLiteral("setConfig");
        configs << config;
        co_return;
    }

    QStringList calls;
    QList<QVariantMap> configs;
};
