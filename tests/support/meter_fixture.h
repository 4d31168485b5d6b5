#pragma once

#include "desktop/desktop_meter.h"
#include "support/fake_tray.h"
#include "support/temp_data_home.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <memory>
#include <stdexcept>

inline IfCounters iface(const char* name, qint64 rx, qint64 tx, LinkKind kind = LinkKind::ethernet)
{
    return {QString::fromLatin1(name), kind, rx, tx};
}

inline NetSnapshot snapshot(QList<IfCounters> interfaces, const char* type = "ethernet",
                            std::optional<QString> defaultInterface = QStringLiteral("eth0"))
{
    return {std::move(interfaces), QString::fromLatin1(type), std::move(defaultInterface)};
}

/// Networks named by hand, by interface; an interface not named stands for its network.
struct FakeNetworkNames : NetworkNames {
    std::optional<KnownNetwork> networkOn(const QString& interface) const override
    {
        const auto found = on.constFind(interface);
        return found == on.cend() ? std::nullopt : std::optional(*found);
    }
    QHash<QString, KnownNetwork> on;
};

/// A meter on a fake tray, a scripted counter reader, a hand-driven stopwatch and clock, and
/// desktop files in a temporary home. The 1 s timer is off: tests call tick themselves.
struct MeterFixture {
    /// `host` stands in for the fake tray when a test runs the meter against a real host, and
    /// `names` for the hand-named networks when it runs against real ones.
    explicit MeterFixture(bool enabled = true, std::function<void(FakeTray&)> setUp = {}, TrayPort* host = nullptr,
                          const NetworkNames* names = nullptr)
    {
        if (setUp)
            setUp(tray);
        DesktopMeter::Dependencies dependencies;
        dependencies.reader = [this] {
            if (failWith)
                throw std::runtime_error(failWith->toStdString());
            return next;
        };
        dependencies.tray = host ? host : &tray;
        dependencies.usageFile = QDir(home.dataDir()).filePath(QStringLiteral("usage.json"));
        dependencies.paths.autostartFile = home.base() + QStringLiteral("/config/autostart/k.desktop");
        dependencies.paths.menuFile = home.base() + QStringLiteral("/applications/k.desktop");
        dependencies.paths.iconFile = home.base() + QStringLiteral("/icons/k.png");
        dependencies.paths.executable = home.base() + QStringLiteral("/bin/korvane");
        dependencies.paths.gio = QStringLiteral("/nonexistent/gio");
        dependencies.clock = [this] {
            return now;
        };
        dependencies.stopwatch = [this] {
            return micros;
        };
        dependencies.runTimer = false;
        dependencies.networkNames = names ? names : &networks;
        meter = std::make_unique<DesktopMeter>(std::move(dependencies));
        meter->configure(enabled, false, IconMode::total);
        QObject::connect(meter.get(), &DesktopMeter::live, [this](const LiveSample& sample) { samples << sample; });
    }

    void start(NetSnapshot first)
    {
        next = std::move(first);
        QCoro::waitFor(meter->start());
    }
    void tickAfter(qint64 micro, NetSnapshot read)
    {
        micros += micro;
        next = std::move(read);
        QCoro::waitFor(meter->tick());
        QCoreApplication::processEvents(); // samples are delivered after the tick
    }
    int countLog(const QString& text) const
    {
        const QStringList lines = meter->meterLog();
        return int(std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.endsWith(text); }));
    }
    DailyUsage today() const { return meter->today(); }
    TrayEvents& events() { return *tray.events(); }
    QString usageFile() const { return QDir(home.dataDir()).filePath(QStringLiteral("usage.json")); }

    TempDataHome home;
    FakeTray tray;
    FakeNetworkNames networks;
    NetSnapshot next;
    std::optional<QString> failWith;
    qint64 micros = 5'000'000;
    QDateTime now{QDate(2026, 3, 15), QTime(12, 0)};
    QList<LiveSample> samples;
    std::unique_ptr<DesktopMeter> meter;
};
