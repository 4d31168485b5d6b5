#include "app/shell_actions.h"

#include "core/preferences_store.h"
#include "core/settings_controller.h"
#include "core/update_checker.h"
#include "desktop/meter_channel.h"
#include "features/live/live_controller.h"
#include "support/fake_host.h"
#include "support/temp_data_home.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

/// The shell's actions over a real meter on a fake host, real settings and an update checker
/// with checks off (as in a store package: no network).
struct Fixture {
    explicit Fixture(bool meterEnabled)
    {
        (void)preferences.setBool(QStringLiteral("meterEnabled"), meterEnabled);
        (void)preferences.setBool(QStringLiteral("meterBits"), true);
        DesktopMeter::Dependencies dependencies;
        dependencies.reader = [] {
            return NetSnapshot{};
        };
        dependencies.host = &host;
        dependencies.usageFile = QDir(home.dataDir()).filePath(QStringLiteral("usage.json"));
        dependencies.paths.gio = QStringLiteral("/nonexistent/gio");
        dependencies.runTimer = false;
        meter = std::make_unique<DesktopMeter>(std::move(dependencies));
        meter->configure(false, false, IconMode::total);
        channel = std::make_unique<MeterChannel>(meter.get());
        settings = std::make_unique<SettingsController>(preferences, *channel);
        UpdateChecker::Options options;
        options.storePackage = true;
        updates = std::make_unique<UpdateChecker>(preferences, std::move(options));
        live = std::make_unique<LiveController>(LiveController::sourcesOf(*channel));
        actions = std::make_unique<ShellActions>(*settings, *updates, *live, *channel);
    }

    TempDataHome home;
    PreferencesStore preferences{home.dataDir()};
    FakeHost host;
    std::unique_ptr<DesktopMeter> meter;
    std::unique_ptr<MeterChannel> channel;
    std::unique_ptr<SettingsController> settings;
    std::unique_ptr<UpdateChecker> updates;
    std::unique_ptr<LiveController> live;
    std::unique_ptr<ShellActions> actions;
};

} // namespace

class TestShellActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bootStartsTheMeterOnlyWhenEnabled_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("meter on") << true;
        QTest::newRow("meter off") << false;
    }
    void bootStartsTheMeterOnlyWhenEnabled()
    {
        QFETCH(bool, enabled);
        Fixture f(enabled);
        f.actions->attach();
        QCoro::waitFor(f.actions->boot());
        // The configuration reaches the meter either way; only an enabled meter starts and
        // records that it has been started once.
        QVERIFY(f.meter->unitBits());
        QCOMPARE(f.meter->enabled(), enabled);
        QCOMPARE(f.preferences.getBool(QStringLiteral("onboarded")).value_or(false), enabled);
    }

    void commandsReachTheShellOnlyWhileAttached()
    {
        Fixture f(true);
        FakeHost commands; // the host's "korvane/meter" channel
        f.channel->listenToNative(commands);
        QSignalSpy received(f.actions.get(), &ShellActions::menuCommand);
        QCoro::waitFor(commands.deliver(QStringLiteral("command"), {{QStringLiteral("name"), QStringLiteral("page")},
                                                                    {QStringLiteral("arg"), 3.7}}));
        QCOMPARE(received.size(), 0);
        f.actions->attach();
        QCoro::waitFor(commands.deliver(QStringLiteral("command"), {{QStringLiteral("name"), QStringLiteral("page")},
                                                                    {QStringLiteral("arg"), 3.7}}));
        QCoro::waitFor(
            commands.deliver(QStringLiteral("command"), {{QStringLiteral("name"), QStringLiteral("runTest")}}));
        QCOMPARE(received.size(), 2);
        QCOMPARE(received[0], (QVariantList{QStringLiteral("page"), 3}));
        QCOMPARE(received[1], (QVariantList{QStringLiteral("runTest"), 0}));
        f.actions->detach();
        QCoro::waitFor(
            commands.deliver(QStringLiteral("command"), {{QStringLiteral("name"), QStringLiteral("settings")}}));
        QCOMPARE(received.size(), 2);
    }
};

QTEST_MAIN(TestShellActions)
#include "tst_shell_actions.moc"
