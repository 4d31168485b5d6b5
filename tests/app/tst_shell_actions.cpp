/*
 * Builds the objects behind ShellActions on a temporary data directory and checks what its start,
 * boot and command calls leave behind. Each test makes its own Fixture, so stored preferences and
 * meter state do not carry over from one test to the next. Results are read back from the meter
 * and the preferences store, while a signal spy records the forwarded commands. Plain QObjects
 * stand in for the shell in attach and detach.
 */
#include "app/shell_actions.h"

#include "core/preferences_store.h"
#include "desktop/desktop_meter.h"
#include "features/live/live_controller.h"
#include "features/settings/settings_controller.h"
#include "features/updates/update_checker.h"
#include "support/fake_tray.h"
#include "support/temp_data_home.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

/// The shell's actions over a real meter on a fake tray, real settings and an update checker
/// with checks off (as in a store package: no network).
struct Fixture {
    // Preferences are stored before any controller exists. meterBits is true while both flags
    // given to configure() are false, so unitBits() being true after a start shows that the stored
    // value reached the meter.
    explicit Fixture(bool meterEnabled)
    {
        (void)preferences.setBool(QStringLiteral("meterEnabled"), meterEnabled);
        (void)preferences.setBool(QStringLiteral("meterBits"), true);
        DesktopMeter::Dependencies dependencies;
        dependencies.reader = [] {
            return NetSnapshot{};
        };
        dependencies.tray = &tray;
        dependencies.usageFile = QDir(home.dataDir()).filePath(QStringLiteral("usage.json"));
        // A path that does not exist keeps the tests from running a real gio program.
        dependencies.paths.gio = QStringLiteral("/nonexistent/gio");
        dependencies.runTimer = false;
        meter = std::make_unique<DesktopMeter>(std::move(dependencies));
        meter->configure(false, false, IconMode::total);
        settings = std::make_unique<SettingsController>(preferences, *meter);
        UpdateChecker::Options options;
        options.storePackage = true;
        updates = std::make_unique<UpdateChecker>(preferences, std::move(options));
        live = std::make_unique<LiveController>(LiveController::sourcesOf(*meter));
        actions = std::make_unique<ShellActions>(*settings, *updates, *live, *meter);
    }

    // Declaration order matters: preferences is built from home, and the meter holds a plain
    // pointer to tray. Members are destroyed in reverse, so each outlives those built on it.
    TempDataHome home;
    PreferencesStore preferences{home.dataDir()};
    FakeTray tray;
    std::unique_ptr<DesktopMeter> meter;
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
        QObject shell;
        f.actions->attach(&shell);
        QCoro::waitFor(f.actions->startMeter());
        // The configuration reaches the meter either way; only an enabled meter starts and
        // records that it has been started once.
        QVERIFY(f.meter->unitBits());
        QCOMPARE(f.meter->enabled(), enabled);
        // With the meter off the key may never have been written; value_or(false) makes that count
        // as not onboarded.
        QCOMPARE(f.preferences.getBool(QStringLiteral("onboarded")).value_or(false), enabled);
    }

    void aWindowBuiltAgainDoesNotBootTheMeterAgain()
    {
        Fixture f(true);
        f.actions->bootMeter();
        // bootMeter() hands back nothing to wait on, so the result is polled.
        QTRY_VERIFY(f.meter->enabled());
        QCoro::waitFor(f.meter->stopMeter()); // stopped from elsewhere (the tray) since
        f.actions->bootMeter();               // the shell of a window built again
        // Something that must not happen cannot be polled for; the pause gives a wrongly started
        // boot time to show.
        QTest::qWait(50);
        QVERIFY(!f.meter->enabled());
    }

    void commandsReachTheShellOnlyWhileAttached()
    {
        Fixture f(true);
        QSignalSpy received(f.actions.get(), &ShellActions::menuCommand);
        f.actions->command(QStringLiteral("page"), 3);
        QCOMPARE(received.size(), 0);
        QObject shell;
        f.actions->attach(&shell);
        f.actions->command(QStringLiteral("page"), 3);
        f.actions->command(QStringLiteral("runTest"), 0);
        // Two, not three: the command sent before attach was dropped, not queued for the shell
        // that came later.
        QCOMPARE(received.size(), 2);
        QCOMPARE(received[0], (QVariantList{QStringLiteral("page"), 3}));
        QCOMPARE(received[1], (QVariantList{QStringLiteral("runTest"), 0}));
        f.actions->detach(&shell);
        f.actions->command(QStringLiteral("settings"), 0);
        QCOMPARE(received.size(), 2);

        // A window opened again at once: the new shell attaches before the old one goes.
        auto older = std::make_unique<QObject>();
        QObject newer;
        f.actions->attach(older.get());
        f.actions->attach(&newer);
        // Detaching a shell that is no longer the current one must leave the newer one attached,
        // so the next command raises the count from 2 to 3.
        f.actions->detach(older.get());
        older.reset();
        f.actions->command(QStringLiteral("settings"), 0);
        QCOMPARE(received.size(), 3);
    }
};

QTEST_MAIN(TestShellActions)
#include "tst_shell_actions.moc"
