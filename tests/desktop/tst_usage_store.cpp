#include "core/app_dirs.h"
#include "desktop/usage_store.h"
#include "support/temp_data_home.h"

#include <QtTest>

namespace {

const QDateTime kNow = QDateTime::fromMSecsSinceEpoch(1'765'000'000'000);

QString usagePath(const TempDataHome& home)
{
    return QDir(home.dataDir()).filePath(QStringLiteral("usage.json"));
}

QStringList setAsideCopies(const TempDataHome& home)
{
    return QDir(home.dataDir()).entryList({QStringLiteral("usage.json.damaged-*")}, QDir::Files);
}

} // namespace

class TestUsageStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void load_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<QByteArray>("savedAfterOneAdd"); // after add("2026-01-01", 1, 0, 0, 0)
        QTest::newRow("four numbers") << QByteArray(R"({"2026-01-02":[1,2,3,4]})") << false
                                      << QByteArray(R"({"2026-01-01":[1,0,0,0],"2026-01-02":[1,2,3,4]})");
        QTest::newRow("after a byte-order mark") << QByteArray("\xEF\xBB\xBF{\"2026-01-02\":[1,2,3,4]}") << false
                                                 << QByteArray(R"({"2026-01-01":[1,0,0,0],"2026-01-02":[1,2,3,4]})");
        QTest::newRow("fractions truncate") << QByteArray(R"({"2026-01-02":[1.9,0.9,2e3,0]})") << false
                                            << QByteArray(R"({"2026-01-01":[1,0,0,0],"2026-01-02":[1,0,2000,0]})");
        // A count below zero would take bytes off every total that holds the day.
        QTest::newRow("a negative count")
            << QByteArray(R"({"2026-01-02":[7,-3,1,1]})") << true << QByteArray(R"({"2026-01-01":[1,0,0,0]})");
        QTest::newRow("a huge negative fraction")
            << QByteArray(R"({"2026-01-02":[5,-1e30,5,5]})") << true << QByteArray(R"({"2026-01-01":[1,0,0,0]})");
        QTest::newRow("a count past any double")
            << QByteArray(R"({"2026-01-02":[1e999,0,0,0]})") << true << QByteArray(R"({"2026-01-01":[1,0,0,0]})");
        QTest::newRow("beyond 2^53 kept exactly")
            << QByteArray(R"({"d":[9007199254740993,0,0,0]})") << false
            << QByteArray(R"({"2026-01-01":[1,0,0,0],"d":[9007199254740993,0,0,0]})");
        QTest::newRow("three numbers dropped")
            << QByteArray(R"({"2026-01-02":[1,2,3]})") << false << QByteArray(R"({"2026-01-01":[1,0,0,0]})");
        QTest::newRow("odd names kept") << QByteArray("{\"x\\\"y\":[5,0,0,0]}") << false
                                        << QByteArray("{\"2026-01-01\":[1,0,0,0],\"x\\\"y\":[5,0,0,0]}");
        QTest::newRow("array at the top")
            << QByteArray("[1,2,3,4]") << true << QByteArray(R"({"2026-01-01":[1,0,0,0]})");
        QTest::newRow("text inside an array")
            << QByteArray(R"({"2026-01-02":[1,"2",3,4]})") << true << QByteArray(R"({"2026-01-01":[1,0,0,0]})");
        QTest::newRow("a list inside a day's list")
            << QByteArray(R"({"2026-01-02":[1,[2],3,4]})") << true << QByteArray(R"({"2026-01-01":[1,0,0,0]})");
        QTest::newRow("a day named twice counts as written last")
            << QByteArray(R"({"d":[1,0,0,0],"e":[3,0,0,0],"d":[2,0,0,0],"e":[1]})") << false
            << QByteArray(R"({"2026-01-01":[1,0,0,0],"d":[2,0,0,0]})");
        QTest::newRow("a damaged day replaced by a later value")
            << QByteArray(R"({"d":[-1,0,0,0],"e":5,"d":[1,2,3,4],"e":[0,0,0,1]})") << false
            << QByteArray(R"({"2026-01-01":[1,0,0,0],"d":[1,2,3,4],"e":[0,0,0,1]})");
        QTest::newRow("a day's later value damaged")
            << QByteArray(R"({"d":[1,2,3,4],"d":{"a":1}})") << true << QByteArray(R"({"2026-01-01":[1,0,0,0]})");
        QTest::newRow("a count too small for a double is zero")
            << QByteArray(R"({"d":[1e-400,7,0,0]})") << false << QByteArray(R"({"2026-01-01":[1,0,0,0],"d":[0,7,0,0]})");
        QTest::newRow("member not an array")
            << QByteArray(R"({"2026-01-02":{"a":1}})") << true << QByteArray(R"({"2026-01-01":[1,0,0,0]})");
        QTest::newRow("truncated") << QByteArray(R"({"2026-01-02":[1,2)") << true
                                   << QByteArray(R"({"2026-01-01":[1,0,0,0]})");
        QTest::newRow("not UTF-8") << QByteArray("{\"\xff\":[1,2,3,4]}") << true
                                   << QByteArray(R"({"2026-01-01":[1,0,0,0]})");
    }
    void load()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, damaged);
        QFETCH(QByteArray, savedAfterOneAdd);
        TempDataHome home;
        const QString path = home.write(QStringLiteral("usage.json"), file);
        DesktopUsageStore store(path, DesktopUsageStore::OnDamage::setAside, fixedClock(kNow));
        QCOMPARE(store.loadError().isEmpty(), !damaged);
        QVERIFY(!store.isDirty());
        QCOMPARE(setAsideCopies(home),
                 damaged ? QStringList{QStringLiteral("usage.json.damaged-1765000000000")} : QStringList());
        if (damaged)
            QCOMPARE(readAll(setAsideName(path, kNow)), file);
        store.add(QStringLiteral("2026-01-01"), 1, 0, 0, 0);
        QVERIFY(QCoro::waitFor(store.save()));
        QCOMPARE(readAll(path), savedAfterOneAdd);
    }

    void damagedFileLeftAloneForReaders()
    {
        TempDataHome home;
        const QString path = home.write(QStringLiteral("usage.json"), "[]");
        DesktopUsageStore store(path, DesktopUsageStore::OnDamage::leaveAlone);
        QVERIFY(!store.loadError().isEmpty());
        QCOMPARE(readAll(path), QByteArray("[]"));
        QVERIFY(setAsideCopies(home).isEmpty());
    }

    void addsDaysRangesAndClears()
    {
        TempDataHome home;
        DesktopUsageStore store(usagePath(home));
        store.add(QStringLiteral("2026-03-02"), 0, 0, 0, 0);
        QVERIFY(!store.isDirty()); // four zeros make no record
        QVERIFY(store.range(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")).isEmpty());

        store.add(QStringLiteral("2026-03-05"), 1, 2, 3, 4);
        store.add(QStringLiteral("2026-03-03"), 10, 0, 0, 0);
        store.add(QStringLiteral("2026-03-05"), 1, 1, 1, 1);
        QVERIFY(store.isDirty());
        const DailyUsage fifth{QStringLiteral("2026-03-05"), 2, 3, 4, 5};
        QCOMPARE(store.day(QStringLiteral("2026-03-05")), fifth);
        QCOMPARE(store.day(QStringLiteral("2026-03-04")), DailyUsage{QStringLiteral("2026-03-04")});
        QCOMPARE(store.range(QStringLiteral("2026-03-04"), QStringLiteral("2026-03-31")), QList<DailyUsage>{fifth});
        QCOMPARE(store.range(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")).size(), 2);
        QCOMPARE(store.range(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")).first().day,
                 QStringLiteral("2026-03-03"));
        QVERIFY(store.range(QStringLiteral("2026-03-06"), QStringLiteral("2026-03-01")).isEmpty());

        store.clear();
        QVERIFY(QCoro::waitFor(store.save()));
        QCOMPARE(readAll(usagePath(home)), QByteArray("{}"));
        QVERIFY(!store.isDirty());
    }

    void mapForm()
    {
        const DailyUsage usage{QStringLiteral("2026-03-05"), 1, 2, 3, 4};
        QCOMPARE(DailyUsage::fromMap(DesktopUsageStore::toMap(usage)), std::optional(usage));
        QVariantMap fractional = usage.toMap();
        fractional[QStringLiteral("wifiRx")] = -7.9;
        QCOMPARE(DailyUsage::fromMap(fractional)->wifiRx, -7);
        QVariantMap wrong = usage.toMap();
        wrong[QStringLiteral("mobileTx")] = QStringLiteral("4");
        QCOMPARE(DailyUsage::fromMap(wrong), std::nullopt);
        wrong = usage.toMap();
        wrong.remove(QStringLiteral("day"));
        QCOMPARE(DailyUsage::fromMap(wrong), std::nullopt);
    }

    void failedSaveKeepsOldFileAndRetries()
    {
        TempDataHome home;
        const QString path = usagePath(home);
        DesktopUsageStore store(path);
        store.add(QStringLiteral("2026-03-05"), 1, 0, 0, 0);
        QVERIFY(QCoro::waitFor(store.save()));
        const QByteArray before = readAll(path);

        // A folder where the temporary file goes makes the next write fail.
        QVERIFY(QDir().mkpath(path + QStringLiteral(".tmp/block")));
        store.add(QStringLiteral("2026-03-05"), 1, 0, 0, 0);
        const WriteResult failed = QCoro::waitFor(store.save());
        QVERIFY(!failed);
        QVERIFY(store.isDirty());
        QCOMPARE(readAll(path), before);

        QVERIFY(QDir(path + QStringLiteral(".tmp")).removeRecursively());
        QVERIFY(QCoro::waitFor(store.save()));
        QCOMPARE(readAll(path), QByteArray(R"({"2026-03-05":[2,0,0,0]})"));
    }

    void savesNeverInterleaveAndKeepLateAdds()
    {
        TempDataHome home;
        const QString path = usagePath(home);
        DesktopUsageStore store(path);
        store.add(QStringLiteral("2026-03-05"), 1, 0, 0, 0);
        QList<WriteResult> results;
        auto saveInto = [&]() -> QCoro::Task<void> {
            results << co_await store.save();
        };
        auto first = saveInto();
        store.add(QStringLiteral("2026-03-06"), 5, 0, 0, 0); // while the first save writes
        auto second = saveInto();
        auto third = saveInto(); // asked together with the second: nothing new, yet waits for it
        QCoro::waitFor(first);
        QCoro::waitFor(second);
        QCoro::waitFor(third);
        QCOMPARE(results.size(), 3);
        QVERIFY(std::all_of(results.begin(), results.end(), [](const WriteResult& r) { return r.ok; }));
        QVERIFY(!store.isDirty());
        QCOMPARE(readAll(path), QByteArray(R"({"2026-03-05":[1,0,0,0],"2026-03-06":[5,0,0,0]})"));
    }
};

QTEST_GUILESS_MAIN(TestUsageStore)
#include "tst_usage_store.moc"
