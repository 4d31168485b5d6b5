/*
 * Feeds generated vnStat exports to korvane import-vnstat and reads the result back through
 * korvane usage, so both commands run as real processes on a temporary data home. vnstatJson() and
 * ownDays() build two histories that overlap in the most recent days, and expectedImport() works
 * out separately what the older days should add up to. The tests rely on one rule: a day Korvane
 * already has is skipped, never merged or replaced. Dates are counted back from today, so the
 * generators and the expectations have to use the same offsets.
 */
#include "core/format.h"
#include "support/korvane_process.h"
#include "support/temp_data_home.h"

#include <QtTest>

namespace {

// Day n has the date today - 729 + n, so n = 0 is the oldest and n = 729 is today.
constexpr int kDays = 730; // two years, ending today
// These days overlap the end of vnStat's, which leaves 730 - 31 = 699 days to import. It has to
// stay below kDays, or nothing would be left.
constexpr int kOwnDays = 31; // Korvane's own, ending today

/// vnStat's JSON of `version` (1: "id", "days", KiB; 2: "name", "day", bytes) for two years of
/// eth0 and wwan0 ending today: on day n eth0 moved (n + 1) MiB down and n KiB up, wwan0
/// (n + 1) × 100 KiB down and 2n KiB up.
QByteArray vnstatJson(int version)
{
    const QDate today = QDate::currentDate();
    // The counts are worked out in bytes and divided by this. eth0 on day 0 received 1024 × 1024
    // bytes, written as 1024 in version 1 and as 1048576 in version 2; both must import as the
    // same amount.
    const qint64 unit = version == 1 ? 1024 : 1;
    QJsonArray interfaces;
    // Name, KiB received per step and KiB sent per step. The tuples must have identical types, or
    // the braced list does not compile.
    for (const auto& [name, rxKiB, txKiB] : {std::tuple("eth0", 1024, 1), std::tuple("wwan0", 100, 2)}) {
        QJsonArray days;
        for (int n = 0; n < kDays; ++n) {
            const QDate date = today.addDays(n - kDays + 1);
            days.append(QJsonObject{
                {QStringLiteral("id"), n},
                {QStringLiteral("date"), QJsonObject{{QStringLiteral("year"), date.year()},
                                                     {QStringLiteral("month"), date.month()},
                                                     {QStringLiteral("day"), date.day()}}},
                {QStringLiteral("rx"), double(qint64(n + 1) * rxKiB * 1024 / unit)},
                {QStringLiteral("tx"), double(qint64(n) * txKiB * 1024 / unit)}});
        }
        // The interface's own total is written as zero although its days are not, so an import
        // that relied on it instead of the days would miss the expected sums.
        QJsonObject interface{{QString::fromLatin1(version == 1 ? "id" : "name"), QLatin1String(name)},
                              {QStringLiteral("traffic"),
                               QJsonObject{{QString::fromLatin1(version == 1 ? "days" : "day"), days},
                                           {QStringLiteral("total"), QJsonObject{{QStringLiteral("rx"), 0},
                                                                                 {QStringLiteral("tx"), 0}}}}}};
        interfaces.append(interface);
    }
    // The version is written as a string, "1" or "2", not as a number.
    return QJsonDocument(QJsonObject{{QStringLiteral("vnstatversion"), version == 1 ? "1.18" : "2.10"},
                                     {QStringLiteral("jsonversion"), QString::number(version)},
                                     {QStringLiteral("interfaces"), interfaces}})
        .toJson(QJsonDocument::Compact);
}

/// Korvane's own days: the last 31, 7 bytes each way on Wi‑Fi & Ethernet.
QByteArray ownDays()
{
    // QJsonObject keeps its keys sorted and the output is compact, so repeated calls on the same
    // day give identical bytes. The tests use this to compare the file with a fresh call.
    QJsonObject days;
    for (int n = 0; n < kOwnDays; ++n)
        days.insert(dayKey(QDate::currentDate().addDays(-n)), QJsonArray{7, 7, 0, 0});
    return QJsonDocument(days).toJson(QJsonDocument::Compact);
}

// Sums a period, both ends included, by asking korvane usage and not by reading the file. If the
// command prints no JSON the result is an empty object, which matches none of the expected totals.
QJsonObject usageTotal(const QDate& from, const QDate& to)
{
    const KorvaneRun run = runKorvane({QStringLiteral("usage"), QStringLiteral("--from"), dayKey(from),
                                       QStringLiteral("--to"), dayKey(to), QStringLiteral("--json")});
    return QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("total")).toObject();
}

/// What the import should add: every day before Korvane's own, eth0 on Wi‑Fi & Ethernet and
/// wwan0 on mobile data.
QJsonObject expectedImport(bool withModem)
{
    // 64 bits are needed: eth0 received 1 + 2 + … + 699 = 244650 MiB, about 256 GB. The sums stay
    // far below 2^53, so the doubles below hold them exactly.
    qint64 wifiRx = 0, wifiTx = 0, mobileRx = 0, mobileTx = 0;
    // The same n as in vnstatJson(), from 0 to 698, that is from today - 729 to today - 31. Each
    // product is worked out in int, which holds the MiB step up to n + 1 = 2047; a much larger
    // kDays would need a wider type here.
    for (int n = 0; n < kDays - kOwnDays; ++n) {
        wifiRx += (n + 1) * 1024 * 1024;
        wifiTx += n * 1024;
        // Without the modem the mobile sums stay 0 but are still present, as the usage command
        // prints them too.
        if (withModem) {
            mobileRx += (n + 1) * 100 * 1024;
            mobileTx += n * 2 * 1024;
        }
    }
    return QJsonObject{{QStringLiteral("wifiRx"), double(wifiRx)}, {QStringLiteral("wifiTx"), double(wifiTx)},
                       {QStringLiteral("mobileRx"), double(mobileRx)}, {QStringLiteral("mobileTx"), double(mobileTx)}};
}

} // namespace

class TestImportVnstat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void twoYearsBeforeKorvanesOwnDays_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("vnStat 1.x, JSON version 1 (KiB)") << 1;
        QTest::newRow("vnStat 2.x, JSON version 2 (bytes)") << 2;
    }
    // Goes through a dry run, the import and a second import on the same files. The order matters:
    // the dry run can only be shown to change nothing while the file still holds the original
    // days.
    void twoYearsBeforeKorvanesOwnDays()
    {
        QFETCH(int, version);
        TempDataHome home;
        const QString usage = home.write(QStringLiteral("usage.json"), ownDays());
        const QString json = home.write(QStringLiteral("vnstat.json"), vnstatJson(version));
        const QDate today = QDate::currentDate();
        const QDate firstImported = today.addDays(-kDays + 1);
        // Today - 31, the day before Korvane's oldest own day, today - 30. An error of one day at
        // this border would change both totals checked below.
        const QDate lastImported = today.addDays(-kOwnDays);

        const KorvaneRun dry = runKorvane({QStringLiteral("import-vnstat"), QStringLiteral("--from-file"), json,
                                           QStringLiteral("--dry-run")});
        QCOMPARE(dry.exitCode, 0);
        QVERIFY2(dry.out.startsWith(QStringLiteral("Would import %1 day(s)").arg(kDays - kOwnDays)), qPrintable(dry.out));
        QVERIFY2(dry.out.contains(QStringLiteral("%1 day(s) skipped").arg(kOwnDays)), qPrintable(dry.out));
        // A dry run counts the days but leaves the file the same byte for byte.
        QCOMPARE(readAll(usage), ownDays());

        const KorvaneRun run = runKorvane({QStringLiteral("import-vnstat"), QStringLiteral("--from-file"), json});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.out.startsWith(QStringLiteral("Imported %1 day(s)").arg(kDays - kOwnDays)), qPrintable(run.out));
        QCOMPARE(usageTotal(firstImported, lastImported), expectedImport(true));
        // Korvane's own days are as they were.
        QCOMPARE(usageTotal(lastImported.addDays(1), today),
                 (QJsonObject{{QStringLiteral("wifiRx"), 7 * kOwnDays}, {QStringLiteral("wifiTx"), 7 * kOwnDays},
                              {QStringLiteral("mobileRx"), 0}, {QStringLiteral("mobileTx"), 0}}));

        // Again: every day is Korvane's now.
        const KorvaneRun again = runKorvane({QStringLiteral("import-vnstat"), QStringLiteral("--from-file"), json});
        QVERIFY2(again.out.startsWith(QStringLiteral("Imported 0 day(s)")), qPrintable(again.out));
        // The totals must not have doubled.
        QCOMPARE(usageTotal(firstImported, lastImported), expectedImport(true));
    }

    void oneInterface()
    {
        TempDataHome home;
        home.write(QStringLiteral("usage.json"), ownDays());
        const QString json = home.write(QStringLiteral("vnstat.json"), vnstatJson(2));
        // Naming eth0 leaves wwan0 out, so the mobile sums are expected to be zero while the Wi‑Fi
        // side is the same as in a full import.
        const KorvaneRun run = runKorvane({QStringLiteral("import-vnstat"), QStringLiteral("--from-file"), json,
                                           QStringLiteral("--interface"), QStringLiteral("eth0")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(usageTotal(QDate::currentDate().addDays(-kDays + 1), QDate::currentDate().addDays(-kOwnDays)),
                 expectedImport(false));
    }

    // Imports while another Korvane is running on the same data home, and checks the totals both
    // while it runs and after it has stopped.
    void handedToARunningKorvane()
    {
        TempDataHome home;
        // The files are written before the start, so the running Korvane finds its own days there
        // from the beginning.
        home.write(QStringLiteral("usage.json"), ownDays());
        const QString json = home.write(QStringLiteral("vnstat.json"), vnstatJson(2));
        QProcess korvane;
        QVERIFY(startPrimary(korvane, {QStringLiteral("--hidden")}));
        const KorvaneRun run = runKorvane({QStringLiteral("import-vnstat"), QStringLiteral("--from-file"), json});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.out.startsWith(QStringLiteral("Imported %1 day(s)").arg(kDays - kOwnDays)), qPrintable(run.out));
        // Saved by the running Korvane, and kept by it through its own later saves.
        QCOMPARE(usageTotal(QDate::currentDate().addDays(-kDays + 1), QDate::currentDate().addDays(-kOwnDays)),
                 expectedImport(true));
        // Stopping gives the running Korvane its last chance to save. Had it kept only the days it
        // knew at the start, that save would drop the imported ones, so the totals are read again.
        stopKorvane(korvane);
        QCOMPARE(usageTotal(QDate::currentDate().addDays(-kDays + 1), QDate::currentDate().addDays(-kOwnDays)),
                 expectedImport(true));
    }

    // Each row gives the file's content, further arguments, the exit code, and a piece of the
    // message that has to appear.
    void nothingChangesOnBadInput_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        const QByteArray good = vnstatJson(2);
        // Half of a valid export, as when a copy was interrupted.
        QTest::newRow("cut short") << good.left(good.size() / 2) << QStringList{} << 1 << "not JSON";
        QTest::newRow("an unknown JSON version")
            << QByteArray(R"({"jsonversion":"3","interfaces":[]})") << QStringList{} << 1 << "version 3";
        QTest::newRow("a count as text")
            << QByteArray(R"({"jsonversion":"2","interfaces":[{"name":"eth0","traffic":{"day":[)"
                          R"({"date":{"year":2025,"month":1,"day":5},"rx":"12","tx":1}]}}]})")
            << QStringList{} << 1 << "\"rx\" is not a count";
        // 30 February has a number for year, month and day, so only a check against the calendar
        // finds it.
        QTest::newRow("a day that does not exist")
            << QByteArray(R"({"jsonversion":"2","interfaces":[{"name":"eth0","traffic":{"day":[)"
                          R"({"date":{"year":2025,"month":2,"day":30},"rx":12,"tx":1}]}}]})")
            << QStringList{} << 1 << "does not exist";
        // The file is good here and the argument is wrong, hence exit code 2 where the other rows
        // expect 1.
        QTest::newRow("an interface vnStat lacks")
            << good << QStringList{QStringLiteral("--interface"), QStringLiteral("wlan9")} << 2 << "no interface wlan9";
    }
    void nothingChangesOnBadInput()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, more);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        TempDataHome home;
        const QString usage = home.write(QStringLiteral("usage.json"), ownDays());
        const QString file = home.write(QStringLiteral("vnstat.json"), json);
        const KorvaneRun run =
            runKorvane(QStringList{QStringLiteral("import-vnstat"), QStringLiteral("--from-file"), file} + more);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        // Compared as bytes, so even rewriting the same days in another layout would count as a
        // change.
        QCOMPARE(readAll(usage), ownDays());
    }
};

QTEST_GUILESS_MAIN(TestImportVnstat)
#include "tst_import_vnstat.moc"
