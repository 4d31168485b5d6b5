/*
 * Checks the settings controller against a real preferences file in a temporary data home: what an
 * empty store gives, how odd stored values read back, and what the setters save, announce and send
 * to the meter. Most tests build a Fixture, which writes the file, loads a store from it and puts
 * the controller on top, beside a fake meter that records its calls in order. Saves may finish
 * after a setter returns, so the file is read back after waiting for pending writes. The tests of
 * a restart and of a failed save build their own stores instead.
 */
#include "core/preferences_store.h"
#include "features/settings/settings_controller.h"
#include "support/fake_meter_service.h"
#include "support/temp_data_home.h"

#include <QCoro/QCoroTask>
#include <QtTest>

namespace {

// Reads the file itself rather than asking the store, so a test sees what the next start would
// find. Text that isn't a JSON object gives an empty object, in which every key is undefined.
QJsonObject storedIn(const QString& dataDir)
{
    // A save may still be under way when a setter returns; reading now could show the older file.
    waitForPendingWrites();
    return QJsonDocument::fromJson(readAll(QDir(dataDir).filePath(QStringLiteral("preferences.json")))).object();
}

/// A data home with a preferences file holding `values`, a store on it, a fake meter and a log.
struct Fixture {
    // The file is written while `written` is being initialised, because members are set up in the
    // order they are declared: `home` exists by then, and `store`, declared later, loads the
    // finished file. In the constructor's body the write would come too late. With no values there
    // is no file, and `written` is true at once.
    explicit Fixture(const QJsonObject& values = {})
        : written(values.isEmpty() ||
                  !home.write(QStringLiteral("preferences.json"), QJsonDocument(values).toJson()).isEmpty())
    {
    }
    TempDataHome home;
    bool written; // the file is in place before the store below loads it
    PreferencesStore store{home.dataDir()};
    FakeMeterService meter;
    // The fixed clock stamps log lines with 01-02 03:04:05.000, which meterSwitch() compares in
    // full.
    AppLog log{fixedClock(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))};
    // It is handed the store, the meter and the log, so they have to be declared before it.
    // Members are destroyed in reverse, so the controller also goes before they do.
    SettingsController settings{store, meter, log};
};

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills a table for the slot of the
// same name, which then runs once for each row.
class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyStoreGivesDefaults()
    {
        Fixture f;
        QCOMPARE(f.settings.themeMode(), ThemeMode::system);
        QCOMPARE(f.settings.seed(), 0xFFFF6D00u);
        QVERIFY(f.settings.meterEnabled());
        QVERIFY(!f.settings.meterBits());
        QCOMPARE(f.settings.iconMode(), IconMode::total);
        QVERIFY(f.settings.lockScreen());
        QCOMPARE(f.settings.notifStyle(), NotifStyle::classic);
        QCOMPARE(f.settings.testSeconds(), 10);
        QCOMPARE(f.settings.testUnit(), TestUnit::mbps);
        QVERIFY(f.settings.warnOnMobile());
        // Building the controller and reading its values must not reach the meter.
        QVERIFY(f.meter.calls.isEmpty());
    }

    // Each row puts one raw JSON value under a key and gives what the property of that name must
    // read as. A value that is out of range, of the wrong type or not whole falls back to the
    // default, not to the nearest one allowed: testSeconds 7 reads as 10, not as 6.
    void storedValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QVariant>("expected"); // the property as read back
        QTest::newRow("themeMode dark") << "themeMode" << QJsonValue(2) << QVariant(2);
        QTest::newRow("themeMode 3") << "themeMode" << QJsonValue(3) << QVariant(0);
        QTest::newRow("themeMode -1") << "themeMode" << QJsonValue(-1) << QVariant(0);
        QTest::newRow("themeMode text") << "themeMode" << QJsonValue("1") << QVariant(0);
        QTest::newRow("themeMode 1.5") << "themeMode" << QJsonValue(1.5) << QVariant(0);
        QTest::newRow("iconMode upload") << "iconMode" << QJsonValue(2) << QVariant(2);
        QTest::newRow("iconMode 3") << "iconMode" << QJsonValue(3) << QVariant(0);
        QTest::newRow("notifStyle minimal") << "notifStyle" << QJsonValue(3) << QVariant(3);
        QTest::newRow("notifStyle 4") << "notifStyle" << QJsonValue(4) << QVariant(0);
        QTest::newRow("testUnit MB/s") << "testUnit" << QJsonValue(1) << QVariant(1);
        QTest::newRow("testUnit 2") << "testUnit" << QJsonValue(2) << QVariant(0);
        QTest::newRow("testSeconds 6") << "testSeconds" << QJsonValue(6) << QVariant(6);
        QTest::newRow("testSeconds 15") << "testSeconds" << QJsonValue(15) << QVariant(15);
        QTest::newRow("testSeconds 7") << "testSeconds" << QJsonValue(7) << QVariant(10);
        QTest::newRow("testSeconds 0") << "testSeconds" << QJsonValue(0) << QVariant(10);
        QTest::newRow("testSeconds 20") << "testSeconds" << QJsonValue(20) << QVariant(10);
        QTest::newRow("meterEnabled off") << "meterEnabled" << QJsonValue(false) << QVariant(false);
        // Text isn't taken for a boolean: "no" leaves the meter at its default, which is on.
        QTest::newRow("meterEnabled text") << "meterEnabled" << QJsonValue("no") << QVariant(true);
        QTest::newRow("meterBits on") << "meterBits" << QJsonValue(true) << QVariant(true);
        QTest::newRow("lockScreen off") << "lockScreen" << QJsonValue(false) << QVariant(false);
        QTest::newRow("warnOnMobile off") << "warnOnMobile" << QJsonValue(false) << QVariant(false);
        // The colour is 2148676694 as a number, above the signed 32-bit limit of 2147483647, so it
        // has to be stored as a 64-bit one.
        QTest::newRow("seed") << "seed" << QJsonValue(qint64(0x80123456)) << QVariant(0x80123456u);
        QTest::newRow("seed not a number") << "seed" << QJsonValue("red") << QVariant(0xFFFF6D00u);
    }
    void storedValues()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, stored);
        QFETCH(QVariant, expected);
        Fixture f({{key, stored}});
        // The key doubles as the property's name. Were one renamed without the other, property()
        // would give an invalid QVariant and the row would fail.
        QCOMPARE(f.settings.property(qPrintable(key)), expected);
        // A value read as the default is not rewritten.
        QCOMPARE(storedIn(f.home.dataDir()).value(key), stored);
    }

    // Loading alone drops the key, as no setter is called before the file is read. The second key
    // shows that the rest of the file survives.
    void amoledIsDeletedAtLoad()
    {
        Fixture f({{QStringLiteral("amoled"), true}, {QStringLiteral("meterBits"), true}});
        const QJsonObject stored = storedIn(f.home.dataDir());
        QVERIFY(!stored.contains(QStringLiteral("amoled")));
        QCOMPARE(stored.value(QStringLiteral("meterBits")), QJsonValue(true));
    }

    // The inner scope ends the first store and controller before a second pair opens the same
    // directory, so the values checked at the end can come from the file alone.
    void settersPersistAcrossRestart()
    {
        TempDataHome home;
        {
            PreferencesStore store(home.dataDir());
            FakeMeterService meter;
            SettingsController settings(store, meter);
            settings.setThemeMode(ThemeMode::dark);
            settings.setSeed(0x80123456);
            settings.setMeterBits(true);
            settings.setIconMode(IconMode::download);
            settings.setTestUnit(TestUnit::mbs);
            settings.setTestSeconds(15);
            settings.setWarnOnMobile(false);
            // Waits inside the scope, while the store that the writes belong to still exists.
            waitForPendingWrites();
        }
        QCOMPARE(storedIn(home.dataDir()).value(QStringLiteral("seed")).toInteger(), qint64(2148676694));
        PreferencesStore store(home.dataDir());
        FakeMeterService meter;
        SettingsController settings(store, meter);
        QCOMPARE(settings.themeMode(), ThemeMode::dark);
        QCOMPARE(settings.seed(), 0x80123456u);
        QVERIFY(settings.meterBits());
        QCOMPARE(settings.iconMode(), IconMode::download);
        QCOMPARE(settings.testUnit(), TestUnit::mbs);
        QCOMPARE(settings.testSeconds(), 15);
        QVERIFY(!settings.warnOnMobile());
    }

    // The handler for changed() writes into the fake meter's own list, so signals and meter calls
    // end up in one order. A setter has to announce its change before it pushes the configuration.
    void settersNotifyThenPushConfiguration()
    {
        Fixture f;
        connect(&f.settings, &SettingsController::changed, [&f] { f.meter.calls << QStringLiteral("changed"); });
        f.settings.setThemeMode(ThemeMode::light);
        f.settings.setTestUnit(TestUnit::mbs);
        QCOMPARE(f.meter.calls, (QStringList{QStringLiteral("changed"), QStringLiteral("changed")}));
        f.meter.calls.clear();
        f.settings.setIconMode(IconMode::upload);
        f.settings.setMeterBits(true);
        f.settings.setSeed(0xFF00FF00); // the accent is the window's alone: the tray is not told
        QCOMPARE(f.meter.calls,
                 (QStringList{QStringLiteral("changed"), QStringLiteral("setConfig"), QStringLiteral("changed"),
                              QStringLiteral("setConfig"), QStringLiteral("changed")}));
        // The last push came from setMeterBits(), yet it carries the icon mode set before it: the
        // configuration is sent whole, not as a difference.
        QCOMPARE(f.meter.configs.last(), (TrayConfig{true, IconMode::upload}));
    }

    // Switching on sends the configuration before the start, while switching off sends just the
    // stop. changed() comes first in both rows.
    void meterSwitch_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("off") << false << "01-02 03:04:05.000 I Status bar meter disabled"
                             << QStringList{QStringLiteral("changed"), QStringLiteral("stop")};
        QTest::newRow("on") << true << "01-02 03:04:05.000 I Status bar meter enabled"
                            << QStringList{QStringLiteral("changed"), QStringLiteral("setConfig"),
                                           QStringLiteral("start")};
    }
    void meterSwitch()
    {
        QFETCH(bool, on);
        QFETCH(QString, logLine);
        QFETCH(QStringList, calls);
        // Starts from the opposite state, so that the call below is a real change.
        Fixture f({{QStringLiteral("meterEnabled"), !on}});
        connect(&f.settings, &SettingsController::changed, [&f] { f.meter.calls << QStringLiteral("changed"); });
        QCoro::waitFor(f.settings.setMeterEnabled(on));
        QCOMPARE(f.log.lines(), QStringList{logLine});
        QCOMPARE(f.meter.calls, calls);
        QCOMPARE(f.settings.meterEnabled(), on);
        QCOMPARE(storedIn(f.home.dataDir()).value(QStringLiteral("meterEnabled")), QJsonValue(on));
    }

    void onboardedIsStoredWithoutNotifying()
    {
        Fixture f;
        QSignalSpy changed(&f.settings, &SettingsController::changed);
        f.settings.setOnboarded();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(storedIn(f.home.dataDir()).value(QStringLiteral("onboarded")), QJsonValue(true));
    }

    void failedSaveKeepsValueAndSaysWhy()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("file"));
        // An ordinary file stands where the store needs a directory, so nothing can be created
        // beneath it, whatever rights the test runs with.
        QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
        PreferencesStore store(blocker + QStringLiteral("/data"));
        QSignalSpy failed(&store, &PreferencesStore::saveFailed);
        // The save answers false, yet getInt() below still gives 2: the value stays in memory
        // although it can't be written.
        QVERIFY(!QCoro::waitFor(store.setInt(QStringLiteral("themeMode"), 2)));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(store.getInt(QStringLiteral("themeMode")), std::optional<qint64>(2));

        // The settings pass it on, so the window can say so.
        FakeMeterService meter;
        SettingsController settings(store, meter);
        QSignalSpy told(&settings, &SettingsController::saveFailed);
        settings.setTestSeconds(6);
        // The save may end after the setter has returned, so the event loop runs until the signal
        // comes.
        QTRY_COMPARE(told.count(), 1);
        QCOMPARE(settings.testSeconds(), 6);
    }
};

// Sets up an application object without a GUI, so no display is needed. The .moc file is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
