/*
 * Tests the speed test history from the single JSON row up to the "history" command. Rows are
 * checked as text first, then the store that keeps them in speed_tests.json, then the controller
 * that lists and averages them, and last a separate korvane process reading the same file. The
 * tests that need a file make their own Fixture with a temporary data home and open the store from
 * it, so they share no history. Store and controller changes are coroutines, and a test has to
 * await one before it relies on the file.
 */
#include "core/app_dirs.h"
#include "core/app_log.h"
#include "core/atomic_file.h"
#include "data/json_history_store.h"
#include "features/history/history_controller.h"
#include "support/await_error.h"
#include "support/korvane_process.h"
#include "support/temp_data_home.h"

#include <QtTest>

namespace {

// A fixed time, so that the timestamps in rows and the name of a file set aside can be predicted.
const QDateTime kNow = QDateTime::fromMSecsSinceEpoch(1'765'000'000'000);

// Makes a result without an id, as insert() expects to give one. A larger minutesAgo means an
// older result, which the tests on order rely on.
SpeedTestResult result(qint64 minutesAgo, double download = 100.0)
{
    SpeedTestResult r;
    r.timestamp = kNow.addSecs(-60 * minutesAgo);
    r.download = download;
    r.upload = 20.5;
    r.ping = 12.0;
    r.jitter = 1.25;
    r.net = QStringLiteral("wifi");
    r.server = QStringLiteral("Amsterdam");
    r.dataUsed = 123'456'789;
    return r;
}

// Declare it before the store opened from it: locals are destroyed in reverse order, so the data
// home then outlives the store.
struct Fixture {
    QString path() const { return QDir(home.dataDir()).filePath(QStringLiteral("speed_tests.json")); }
    std::unique_ptr<JsonHistoryStore> open() const
    {
        // A damaged file is moved away, not reported as an error, and its new name comes from the
        // fixed clock, so a test can work it out with setAsideName().
        return JsonHistoryStore::open(path(), JsonHistoryStore::OnDamage::setAside, fixedClock(kNow));
    }
    TempDataHome home;
};

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The text is compared as a whole, so the order of the keys is part of the format. A missing
    // ip is written as null, while a missing id, loaded ping, network name or light mark leaves
    // its key out.
    void rowFormat()
    {
        SpeedTestResult r = result(0, 0.0);
        r.ip.reset();
        QCOMPARE(QString::fromStdString(r.toRow().dump()),
                 QStringLiteral(R"({"ts":1765000000000,"download":0.0,"upload":20.5,"ping":12.0,"jitter":1.25,)"
                                R"("net":"wifi","server":"Amsterdam","ip":null,"data_used":123456789})"));
        // The sum is 0.30000000000000004. Written with fewer digits it would read back as a
        // different double.
        r.download = 0.1 + 0.2; // a value that needs all its digits
        QCOMPARE(SpeedTestResult::fromRow(nlohmann::ordered_json::parse(r.toRow().dump())), r);
        QCOMPARE(QString::fromStdString(r.withId(7).toRow().dump()).left(8), QStringLiteral(R"({"id":7,)"));

        // The latency under load follows, when it was measured, and reads back.
        r.loadedPingDown = 48.5;
        r.loadedPingUp = 0.1 + 0.2;
        QVERIFY(QString::fromStdString(r.toRow().dump())
                    .endsWith(QStringLiteral(R"("data_used":123456789,"loaded_ping_down":48.5,)"
                                             R"("loaded_ping_up":0.30000000000000004})")));
        QCOMPARE(SpeedTestResult::fromRow(nlohmann::ordered_json::parse(r.toRow().dump())), r);
        // And the network's name, when it was known.
        r.networkName = QStringLiteral("Café “Lumen”");
        QVERIFY(QString::fromStdString(r.toRow().dump())
                    .endsWith(QStringLiteral(R"("loaded_ping_up":0.30000000000000004,"network_name":"Café “Lumen”"})")));
        QCOMPARE(SpeedTestResult::fromRow(nlohmann::ordered_json::parse(r.toRow().dump())), r);
        // A light test says so last.
        r.light = true;
        QVERIFY(QString::fromStdString(r.toRow().dump()).endsWith(QStringLiteral(R"("Café “Lumen”","light":true})")));
        QCOMPARE(SpeedTestResult::fromRow(nlohmann::ordered_json::parse(r.toRow().dump())), r);
    }

    // Each row spoils one field by a wrong type, a fraction or a missing key. The fields that may
    // be absent are still checked for their type when they are there.
    void badRows_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::newRow("ts as a fraction")
            << QByteArray(R"({"ts":1.5,"download":1,"upload":1,"ping":1,"jitter":1,"net":"wifi","data_used":1})");
        QTest::newRow("no net") << QByteArray(R"({"ts":1,"download":1,"upload":1,"ping":1,"jitter":1,"data_used":1})");
        QTest::newRow("download as text")
            << QByteArray(R"({"ts":1,"download":"1","upload":1,"ping":1,"jitter":1,"net":"w","data_used":1})");
        QTest::newRow("server as number")
            << QByteArray(R"({"ts":1,"download":1,"upload":1,"ping":1,"jitter":1,"net":"w","server":5,"data_used":1})");
        QTest::newRow("loaded ping as text")
            << QByteArray(R"({"ts":1,"download":1,"upload":1,"ping":1,"jitter":1,"net":"w","data_used":1,)"
                          R"("loaded_ping_up":"5"})");
        QTest::newRow("network name as number")
            << QByteArray(R"({"ts":1,"download":1,"upload":1,"ping":1,"jitter":1,"net":"w","data_used":1,)"
                          R"("network_name":5})");
        QTest::newRow("light as a number")
            << QByteArray(R"({"ts":1,"download":1,"upload":1,"ping":1,"jitter":1,"net":"w","data_used":1,"light":1})");
        QTest::newRow("data_used fraction")
            << QByteArray(R"({"ts":1,"download":1,"upload":1,"ping":1,"jitter":1,"net":"w","data_used":1.5})");
    }
    void badRows()
    {
        QFETCH(QByteArray, row);
        // The exception type matters: the errors of the JSON library do not derive from
        // std::runtime_error, so a row that fails to parse, or a type error let through from the
        // library, fails the test.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, SpeedTestResult::fromRow(nlohmann::ordered_json::parse(row)));
    }

    // A new id is the highest one in the file plus one. It is not a running counter, so an id can
    // come back after its row is removed.
    void idsAndOrder()
    {
        Fixture f;
        auto store = f.open();
        QVERIFY(store->all().isEmpty());
        const SpeedTestResult first = awaited(store->insert(result(30)));
        QCOMPARE(first.id, std::optional<qint64>(1));
        const SpeedTestResult second = awaited(store->insert(result(10)));
        const SpeedTestResult third = awaited(store->insert(result(20)));
        QCOMPARE(third.id, std::optional<qint64>(3));
        // The second insert is 10 minutes old and the third 20, so the order comes from the
        // timestamp and not from the id.
        QCOMPARE(store->all().constFirst(), second); // newest first
        // In the file the id follows the other keys, because the store adds it to a finished row;
        // toRow() of a result that has an id puts it first.
        QVERIFY(QString::fromUtf8(readAll(f.path())).startsWith(QStringLiteral(R"([{"ts":)")));
        QVERIFY(QString::fromUtf8(readAll(f.path())).contains(QStringLiteral(R"("data_used":123456789,"id":1})")));

        awaited(store->remove(3));
        QCOMPARE(awaited(store->insert(result(5))).id, std::optional<qint64>(3)); // the highest came back
        awaited(store->remove(1));
        // Two rows are left here, with ids 2 and 3. Numbering by count would give out 3 a second
        // time.
        QCOMPARE(awaited(store->insert(result(5))).id, std::optional<qint64>(4));
        awaited(store->clear());
        // Clearing writes an empty list; the file itself stays.
        QCOMPARE(readAll(f.path()), QByteArray("[]"));
        QCOMPARE(awaited(store->insert(result(1))).id, std::optional<qint64>(1));
    }

    // The store keeps rows as they were read, so keys it does not know must come through a
    // rewrite. One row here has no id and the other a fractional one.
    void unknownKeysAndOddIdsSurvive()
    {
        Fixture f;
        f.home.write(
            QStringLiteral("speed_tests.json"),
            R"([{"ts":1,"download":1,"upload":1,"ping":1,"jitter":1,"net":"wifi","data_used":1,"extra":{"a":[1,2]}},)"
            R"({"id":6.7,"ts":2,"download":1,"upload":1,"ping":1,"jitter":1,"net":"wifi","data_used":1}])");
        auto store = f.open();
        const QByteArray before = readAll(f.path());
        awaited(store->remove(0)); // the row without an id is never deleted by id
        QCOMPARE(readAll(f.path()), QByteArray(before).replace(" ", ""));
        QCOMPARE(awaited(store->insert(result(1))).id, std::optional<qint64>(7)); // 6.7 counts as 6
        QVERIFY(readAll(f.path()).contains(R"("extra":{"a":[1,2]})"));
        // A fractional id is fine for numbering but not a valid row: listing reports it.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, store->all());
    }

    // Valid JSON is not enough: anything but a list of objects counts as damage. A wrong value
    // inside a row does not, as the tests with a bad id or timestamp show.
    void damagedFilesAreSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("object") << QByteArray(R"({"ts":1})");
        QTest::newRow("element not an object") << QByteArray("[1]");
        QTest::newRow("not JSON") << QByteArray("[{");
    }
    void damagedFilesAreSetAside()
    {
        QFETCH(QByteArray, content);
        Fixture f;
        f.home.write(QStringLiteral("speed_tests.json"), content);
        auto store = f.open();
        QVERIFY(store->rows().empty());
        QCOMPARE(readAll(setAsideName(f.path(), kNow)), content);
        // Opening does not put an empty file in place of the damaged one. The list starts empty,
        // so the insert below numbers from 1 again.
        QVERIFY(!QFile::exists(f.path()));
        QCOMPARE(awaited(store->insert(result(1))).id, std::optional<qint64>(1));
    }

    // A row whose id is text still opens, but no next id can be worked out from it. The insert has
    // to fail before it changes anything, so both the list in memory and the file stay as they
    // were.
    void nonNumericIdStopsInsert()
    {
        Fixture f;
        f.home.write(QStringLiteral("speed_tests.json"),
                     R"([{"id":"x","ts":1,"download":1,"upload":1,"ping":1,"jitter":1,"net":"wifi","data_used":1}])");
        auto store = f.open();
        const QByteArray before = readAll(f.path());
        // The lambda needs a name: a coroutine lambda keeps its captures in the lambda object,
        // which must live until the coroutine is done.
        auto insert = [&]() -> QCoro::Task<void> {
            co_await store->insert(result(1));
        };
        QVERIFY(!errorOf(insert()).isEmpty());
        QCOMPARE(store->rows().size(), size_t(1));
        QCOMPARE(readAll(f.path()), before);
    }

    // When the write fails, the insert reports an error but the row stays in memory, so memory has
    // two rows and the file one until a later write succeeds.
    void failedRewriteKeepsTheChangeForTheNext()
    {
        Fixture f;
        auto store = f.open();
        awaited(store->insert(result(1)));
        // A directory now stands where the temporary file would go, and with something inside it
        // cannot simply be replaced, so the rewrite fails.
        QVERIFY(QDir().mkpath(f.path() + QStringLiteral(".tmp/block")));
        auto insert = [&]() -> QCoro::Task<void> {
            co_await store->insert(result(2));
        };
        QVERIFY(!errorOf(insert()).isEmpty());
        QCOMPARE(store->rows().size(), size_t(2));
        QCOMPARE(nlohmann::ordered_json::parse(readAll(f.path()).toStdString()).size(), size_t(1));
        QVERIFY(QDir(f.path() + QStringLiteral(".tmp")).removeRecursively());
        // No row has id 99, but the call still writes out the whole list, and with it the row that
        // failed before.
        awaited(store->remove(99));
        QCOMPARE(nlohmann::ordered_json::parse(readAll(f.path()).toStdString()).size(), size_t(2));
    }

    void controller()
    {
        Fixture f;
        auto store = f.open();
        HistoryController history(*store);
        // Loading finishes in the event loop, which this macro keeps running while it waits.
        QTRY_VERIFY(history.loaded());
        // Without results the averages are 0.0, not the NaN that dividing by a count of zero would
        // give.
        QCOMPARE(history.avgDownload(), 0.0);
        QCOMPARE(history.avgUpload(), 0.0);
        QCOMPARE(history.avgPing(), 0.0);

        const SpeedTestResult older = awaited(history.add(result(60, 50.0)));
        const SpeedTestResult newer = awaited(history.add(result(10, 150.0)));
        QCOMPARE(history.results(), (QList<SpeedTestResult>{newer, older}));
        QCOMPARE(history.avgDownload(), 100.0);

        QSignalSpy changed(&history, &HistoryController::changed);
        awaited(history.remove(result(5))); // no id: nothing
        QCOMPARE(changed.count(), 0);

        // The entry disappears for listeners before the file is rewritten.
        QByteArray fileWhenNotified;
        // The slot runs during the signal itself, so it sees the file as it is at that moment.
        connect(&history, &HistoryController::changed, this, [&] { fileWhenNotified = readAll(f.path()); });
        // The task runs up to its first suspension at once and is held here without waiting, so
        // the lines below can look at the state between the change in memory and the write to
        // disk.
        QCoro::Task<void> removal = history.remove(older);
        QCOMPARE(history.results(), QList<SpeedTestResult>{newer});
        QVERIFY(fileWhenNotified.contains(R"("id":1)"));
        // The removal must be finished before restore() changes the same list. A task can be moved
        // but not copied.
        awaited(std::move(removal));

        awaited(history.restore(older));
        QCOMPARE(history.results().size(), 2);
        QCOMPARE(history.results().last().timestamp, older.timestamp);   // back in time order
        // After the removal the highest id left is 2, so the restored entry gets 3 and not its old
        // 1.
        QCOMPARE(history.results().last().id, std::optional<qint64>(3)); // under a new id
        awaited(history.restore(older));
        QCOMPARE(history.results().size(), 3); // restoring twice lists it twice

        awaited(history.clear());
        QVERIFY(history.results().isEmpty());
        QCOMPARE(readAll(f.path()), QByteArray("[]"));
    }

    // The file is a list of one object, so opening does not set it aside. The row fails later,
    // when the controller turns it into a result, and the controller then stays empty and
    // unloaded.
    void controllerWithBadRowStaysUnloaded()
    {
        Fixture f;
        f.home.write(QStringLiteral("speed_tests.json"), R"([{"ts":1.5}])");
        auto store = f.open();
        AppLog::instance();
        // The log is shared by the whole process, so lines from earlier tests must be left out of
        // the search below.
        const qsizetype before = AppLog::instance().lines().size();
        HistoryController history(*store);
        // Gives the load its chance to run and fail. Waiting for loaded() would not do, since it
        // is expected to stay false.
        QCoreApplication::processEvents();
        QVERIFY(!history.loaded());
        QVERIFY(history.results().isEmpty());
        QVERIFY(AppLog::instance().lines().mid(before).join(u'\n').contains(
            QStringLiteral("E Uncaught error: history row")));
    }

    void historyCommand()
    {
        Fixture f;
        {
            // The inner block closes the store before another process reads the file.
            auto store = f.open();
            SpeedTestResult r = result(0, 250.0);
            // This is local time, and the table is expected to show the same calendar day, which a
            // time given in UTC could miss in some zones.
            r.timestamp = QDateTime(QDate(2026, 3, 1), QTime(9, 5));
            awaited(store->insert(r));
            r.timestamp = QDateTime(QDate(2026, 3, 2), QTime(9, 5));
            r.net = QStringLiteral("ethernet");
            awaited(store->insert(r));
        }
        const KorvaneRun json = runKorvane({QStringLiteral("history"), QStringLiteral("--json")});
        QCOMPARE(json.exitCode, 0);
        const auto rows = nlohmann::ordered_json::parse(json.out.toStdString());
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0]["net"].get<std::string>(), std::string("ethernet")); // newest first
        QCOMPARE(rows[0].begin().key(), std::string("ts"));                   // rows as stored

        const KorvaneRun table = runKorvane({QStringLiteral("history")});
        QCOMPARE(table.exitCode, 0);
        QVERIFY2(table.out.contains(QStringLiteral("2 Mar 2026")) && table.out.contains(QStringLiteral("250.0 Mbps")),
                 qPrintable(table.out));
        // The ethernet result is a day newer, so its line must come first. The table shows the
        // labels, with U+2011 in Wi-Fi, not the stored types.
        QVERIFY(table.out.indexOf(QStringLiteral("Ethernet")) < table.out.indexOf(QStringLiteral("Wi\u2011Fi")));

        // An object in place of a list is damage, but the command only reads: it ends with exit
        // code 1 and leaves the file where it is, unlike the store opened by Fixture.
        f.home.write(QStringLiteral("speed_tests.json"), "{}");
        const KorvaneRun damaged = runKorvane({QStringLiteral("history")});
        QCOMPARE(damaged.exitCode, 1);
        QCOMPARE(readAll(f.path()), QByteArray("{}"));
    }
};

// Written by hand because QTEST_GUILESS_MAIN would create a plain QCoreApplication. The
// application must exist before the tests run, since loading and awaiting need its event loop. The
// number of failed tests becomes the exit code.
int main(int argc, char** argv)
{
    GuardedApplication<QCoreApplication> app(argc, argv);
    TestHistory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_history.moc"
