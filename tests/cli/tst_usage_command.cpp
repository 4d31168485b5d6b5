/*
 * Writes small usage, network and preference files into a temporary data home, runs `korvane
 * usage` on them and compares its JSON, CSV, table and budget output with figures worked out by
 * hand. Files have to be in place before the run that reads them, since each run is a new process.
 * Periods are mostly fixed dates in March 2026; the tests of the budget cycle and of the default
 * week build their files around today's date instead. Exit code 0 means a report, 1 that the
 * stored data or budget can't be used, and 2 that the arguments were refused.
 */
#include "support/csv_check.h"
#include "support/korvane_process.h"
#include "support/temp_data_home.h"
#include "features/budget/budget_cycle.h"

#include <QtTest>

namespace {

// Puts the subcommand in front, so the tests list only the options they are about.
KorvaneRun usage(const QStringList& arguments)
{
    return runKorvane(QStringList{QStringLiteral("usage")} + arguments);
}

// Each day holds received and sent bytes for Wi-Fi and Ethernet, then received and sent for mobile
// data. The values sit on unit boundaries: 1048576 is 1024 × 1024, 65536 is 64 × 1024 and
// 5368709120 is 5 × 1024³, too large for 32 bits. Several tests share this text, so a change here
// shifts their expected sums.
const QByteArray kFile =
    R"({"2026-03-01":[1,2,3,4],"2026-03-09":[1048576,65536,0,0],"2026-03-10":[5368709120,0,2048,1]})";

} // namespace

class TestUsageCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void json()
    {
        TempDataHome home;
        home.write(QStringLiteral("usage.json"), kFile);
        // The period starts one day after the first entry, so 1 March must be missing from both
        // the days and the total: 1048576 + 5368709120 = 5369757696. Dates without an entry, 2 to
        // 8 March, are not listed as zeros.
        const KorvaneRun run = usage({QStringLiteral("--from"), QStringLiteral("2026-03-02"), QStringLiteral("--to"),
                                      QStringLiteral("2026-03-10"), QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject expected = QJsonDocument::fromJson(R"({
            "from": "2026-03-02", "to": "2026-03-10",
            "days": [{"day": "2026-03-09", "wifiRx": 1048576, "wifiTx": 65536, "mobileRx": 0, "mobileTx": 0},
                     {"day": "2026-03-10", "wifiRx": 5368709120, "wifiTx": 0, "mobileRx": 2048, "mobileTx": 1}],
            "total": {"wifiRx": 5369757696, "wifiTx": 65536, "mobileRx": 2048, "mobileTx": 1}})")
                                         .object();
        QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).object(), expected);
        // Comparing QJsonObjects ignores the order of keys, so the order a reader sees is checked
        // in the raw text.
        QVERIFY(run.out.indexOf(QStringLiteral("\"from\"")) < run.out.indexOf(QStringLiteral("\"days\"")));
    }

    // With `counts` 0 only the last two numbers of a day are summed: 300 + 100 on the first day
    // and 200 today make 600. With 1 all four are: 500 + 200 = 700.
    void cycleAgainstTheBudget_data()
    {
        QTest::addColumn<int>("counts");
        QTest::addColumn<qint64>("used");
        QTest::newRow("mobile data") << 0 << qint64(600);
        QTest::newRow("all traffic") << 1 << qint64(700);
    }
    void cycleAgainstTheBudget()
    {
        QFETCH(int, counts);
        QFETCH(qint64, used);
        TempDataHome home;
        const QDate today = QDate::currentDate();
        // monthEnd() is the counterpart of the `budget.resetDay` of 0 written below; the two have
        // to be changed together. The expected dates come from the same budget code, so this test
        // shows that the command agrees with it, not that its calendar arithmetic is right.
        const budget::Cycle cycle = budget::cycleContaining(today, budget::ResetDay::monthEnd());
        const auto key = [](QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")); };
        // The day before the cycle does not count; its first day and today do.
        QString file = QStringLiteral(R"({"%1":[0,0,9999,0],"%2":[100,0,300,100])")
                           .arg(key(cycle.first.addDays(-1)), key(cycle.first));
        // On the first day of a cycle both entries would have the same key, and a JSON object
        // can't hold the day twice. The entry for today is then left out and its 200 bytes come
        // off the expected sum, giving 400 or 500.
        if (today != cycle.first)
            file += QStringLiteral(R"(,"%1":[0,0,200,0])").arg(key(today));
        else
            used = counts == 0 ? 400 : 500;
        // The object is left open until here so that the entry for today could be appended; this
        // adds the closing brace.
        home.write(QStringLiteral("usage.json"), (file + u'}').toUtf8());
        home.write(QStringLiteral("preferences.json"),
                   QStringLiteral(R"({"budget.allowance": 1000, "budget.counts": %1, "budget.resetDay": 0})")
                       .arg(counts)
                       .toUtf8());
        const KorvaneRun run = usage({QStringLiteral("--cycle"), QStringLiteral("--json")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QJsonObject document = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(document.value(QStringLiteral("first")).toString(), key(cycle.first));
        QCOMPARE(document.value(QStringLiteral("last")).toString(), key(cycle.last));
        QCOMPARE(document.value(QStringLiteral("daysLeft")).toInteger(), cycle.daysLeft(today));
        QCOMPARE(document.value(QStringLiteral("allowance")).toInteger(), 1000);
        QCOMPARE(document.value(QStringLiteral("used")).toInteger(), used);
        // The allowance is 1000, so the percentage is used × 100 / 1000, or used / 10: 600 bytes
        // are 60 %.
        QCOMPARE(document.value(QStringLiteral("percent")).toDouble(), double(used) / 10);

        const KorvaneRun text = usage({QStringLiteral("--cycle")});
        // The integer division loses nothing, as every possible sum is a multiple of 100.
        QVERIFY2(text.out.contains(QStringLiteral("Used %1 B of 1000 B (%2 %)").arg(used).arg(used / 10)),
                 qPrintable(text.out));
    }

    void cycleWithoutABudget()
    {
        TempDataHome home;
        // Usage is present, so the failure below can only be about the budget.
        home.write(QStringLiteral("usage.json"), kFile);
        const KorvaneRun none = usage({QStringLiteral("--cycle")});
        QCOMPARE(none.exitCode, 1);
        QVERIFY(none.err.contains(QStringLiteral("no data budget is set")));
        // A negative allowance is told apart from none at all: the exit code is the same, the
        // message is not.
        home.write(QStringLiteral("preferences.json"), R"({"budget.allowance": -5})");
        const KorvaneRun bad = usage({QStringLiteral("--cycle")});
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.err.contains(QStringLiteral("the data budget is unusable")), qPrintable(bad.err));
        // The unusable budget is still in place, yet the result is 2 and not 1: the clash between
        // `--cycle` and an explicit date is what gets reported.
        QCOMPARE(usage({QStringLiteral("--cycle"), QStringLiteral("--to"), QStringLiteral("2026-03-01")}).exitCode, 2);
    }

    void theWeekBeforeYearOneStartsOnItsFirstDay()
    {
        TempDataHome home;
        // Only the end is given, so the start would be six days earlier, 28 December of the year
        // before year 1. It has to stop at 0001-01-01, the earliest day the four-digit form can
        // write.
        const KorvaneRun run = usage({QStringLiteral("--to"), QStringLiteral("0001-01-03"), QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("from")).toString(),
                 QStringLiteral("0001-01-01"));
    }

    void hugeCountersSaturate()
    {
        // Counters near 2^63 (a damaged or edited file): sums hold at the largest value.
        TempDataHome home;
        // Either value fits in a signed 64-bit integer, but their sum does not. A plain addition
        // would overflow, which is undefined for signed integers.
        home.write(QStringLiteral("usage.json"),
                   R"({"2026-03-01":[9223372036854775000,0,0,0],"2026-03-02":[9223372036854775000,5,0,0]})");
        const KorvaneRun run = usage({QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                      QStringLiteral("2026-03-02"), QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject total = QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("total")).toObject();
        // Checked in the printed digits: a double can't hold 2^63 - 1, so a sum that passed
        // through one would print differently. The search text also depends on the space after the
        // colon.
        QVERIFY2(run.out.contains(QStringLiteral(R"("wifiRx": 9223372036854775807)")), qPrintable(run.out));
        // Saturation is per column; the neighbouring sum stays exact.
        QCOMPARE(total.value(QStringLiteral("wifiTx")).toInteger(), 5);
        const KorvaneRun table = usage({QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                        QStringLiteral("2026-03-02")});
        // 2^63 bytes divided by 2^40 is 2^23, or 8388608. The units step by 1024, and TB is kept
        // even for a number this long. simplified() reduces the column padding to single spaces,
        // so the widths are not part of the test.
        QCOMPARE(table.out.split(u'\n', Qt::SkipEmptyParts).last().simplified(),
                 QStringLiteral("Total 8388608 TB 5 B 0 B 0 B"));
    }

    void table()
    {
        TempDataHome home;
        home.write(QStringLiteral("usage.json"), kFile);
        const KorvaneRun run = usage({QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                      QStringLiteral("2026-03-09")});
        QCOMPARE(run.exitCode, 0);
        // The heading is written with a non-breaking hyphen, U+2011; an ordinary hyphen would not
        // match.
        QVERIFY2(run.out.contains(QStringLiteral("Wi\u2011Fi & Ethernet")), qPrintable(run.out));
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        // Rows are counted from the end, so the number of heading lines does not matter here.
        QCOMPARE(lines.at(lines.size() - 3).simplified(), QStringLiteral("2026-03-01 1 B 2 B 3 B 4 B"));
        QCOMPARE(lines.at(lines.size() - 2).simplified(), QStringLiteral("2026-03-09 1.0 MB 64 KB 0 B 0 B"));
        // The exact sums are 1048577 and 65538 bytes, which round to the same text as the row
        // above; only the mobile columns show that the first day was added.
        QCOMPARE(lines.last().simplified(), QStringLiteral("Total 1.0 MB 64 KB 3 B 4 B"));
    }

    void byNetwork()
    {
        TempDataHome home;
        // Each day is a flat list of triples: position in the `networks` array, bytes received,
        // bytes sent. So [1,3000,1000,0,100,0] gives eth0 3000 and 1000, and Café 100 and 0.
        // Reordering the networks would reassign the bytes.
        home.write(QStringLiteral("usage-networks.json"),
                   R"({"networks":[{"id":"a1","name":"Café","type":"wifi","first":"2026-03-01","last":"2026-03-10"},)"
                   R"({"id":"interface:eth0","name":"eth0","type":"ethernet","first":"2026-03-09","last":"2026-03-09"},)"
                   R"({"id":"b2","name":"","type":"wifi","first":"2026-03-10","last":"2026-03-10"}],)"
                   R"("days":{"2026-03-01":[0,99,99],"2026-03-09":[1,3000,1000,0,100,0],"2026-03-10":[0,500,500,2,1,1]}})");
        const QStringList period{QStringLiteral("--from"), QStringLiteral("2026-03-02"), QStringLiteral("--to"),
                                 QStringLiteral("2026-03-10"), QStringLiteral("--networks")};
        const KorvaneRun json = usage(period + QStringList{QStringLiteral("--json")});
        QCOMPARE(json.exitCode, 0);
        // Array order counts in this comparison: eth0 with 4000 bytes comes before Café with 1100
        // and the unnamed network with 2, although Café is first in the file. Café's 600 is 100 +
        // 500; its 99 bytes of 1 March lie outside the period.
        const QJsonObject expected = QJsonDocument::fromJson(R"({"from": "2026-03-02", "to": "2026-03-10", "networks": [
            {"id": "interface:eth0", "name": "eth0", "type": "ethernet", "rx": 3000, "tx": 1000},
            {"id": "a1", "name": "Café", "type": "wifi", "rx": 600, "tx": 500},
            {"id": "b2", "name": "", "type": "wifi", "rx": 1, "tx": 1}], "total": {"rx": 3601, "tx": 1501}})")
                                         .object();
        QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8()).object(), expected);

        const KorvaneRun table = usage(period);
        QCOMPARE(table.exitCode, 0);
        const QStringList lines = table.out.split(u'\n', Qt::SkipEmptyParts);
        // Two lines of heading, three networks and the total.
        QCOMPARE(lines.size(), 6);
        // The share is of both directions together: 4000 of 5102 bytes is 78.4 %, shown as 78.
        // 3000 bytes round to 3 KB, while 1000 stay in bytes because they are below 1024.
        QCOMPARE(lines.at(2).simplified(), QStringLiteral("eth0 ethernet 3 KB 1000 B 78 %"));
        QCOMPARE(lines.at(3).simplified(), QStringLiteral("Café wifi 600 B 500 B 22 %"));
        // An empty name stays empty in the JSON and gets a placeholder only in the table. Its 2
        // bytes round to 0 %.
        QCOMPARE(lines.at(4).simplified(), QStringLiteral("(no name) wifi 1 B 1 B 0 %"));
        // Rounded from the exact sums: 3601 bytes are 3.5 KB and become 4, 1501 are 1.47 KB and
        // become 1.
        QCOMPARE(lines.last().simplified(), QStringLiteral("Total 4 KB 1 KB"));
    }

    void oneNetwork()
    {
        // Two connections called "Home" (a router replaced), a hotspot counted as mobile data.
        TempDataHome home;
        home.write(QStringLiteral("usage-networks.json"),
                   R"({"networks":[{"id":"h1","name":"Home","type":"wifi","first":"2026-03-01","last":"2026-03-09"},)"
                   R"({"id":"h2","name":"Home","type":"wifi","first":"2026-03-10","last":"2026-03-10"},)"
                   R"({"id":"p1","name":"Phone","type":"wifi","first":"2026-03-10","last":"2026-03-10"}],)"
                   R"("days":{"2026-03-09":[0,1000,100],"2026-03-10":[1,500,50,2,70,7]}})");
        // The preference is a string that itself contains JSON. Building it with QJsonObject takes
        // care of escaping the inner quotes.
        home.write(QStringLiteral("preferences.json"),
                   QJsonDocument(QJsonObject{{QStringLiteral("networks.countsAsMobile"), R"({"p1":"always"})"}}).toJson());
        const QStringList period{QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                 QStringLiteral("2026-03-10"), QStringLiteral("--json")};

        // A name selects every network that bears it: 1000 + 500 received and 100 + 50 sent, one
        // day from each of the two.
        const KorvaneRun days = usage(period + QStringList{QStringLiteral("--network"), QStringLiteral("Home")});
        QCOMPARE(days.exitCode, 0);
        const QJsonObject both = QJsonDocument::fromJson(days.out.toUtf8()).object();
        QCOMPARE(both.value(QStringLiteral("days")).toArray().size(), 2);
        QCOMPARE(both.value(QStringLiteral("total")).toObject(),
                 QJsonDocument::fromJson(R"({"wifiRx":1500,"wifiTx":150,"mobileRx":0,"mobileTx":0})").object());

        // An id works in place of a name. The bytes move to the mobile columns because p1 is
        // marked as always counting as mobile data.
        const KorvaneRun phone = usage(period + QStringList{QStringLiteral("--network"), QStringLiteral("p1")});
        QCOMPARE(QJsonDocument::fromJson(phone.out.toUtf8()).object().value(QStringLiteral("total")).toObject(),
                 QJsonDocument::fromJson(R"({"wifiRx":0,"wifiTx":0,"mobileRx":70,"mobileTx":7})").object());

        // Together with `--networks`, the choice narrows the list instead of adding up days.
        const KorvaneRun listed =
            usage(period + QStringList{QStringLiteral("--networks"), QStringLiteral("--network"), QStringLiteral("Phone")});
        const QJsonArray networks = QJsonDocument::fromJson(listed.out.toUtf8()).object().value(QStringLiteral("networks")).toArray();
        QCOMPARE(networks.size(), 1);
        QCOMPARE(networks.at(0).toObject().value(QStringLiteral("id")).toString(), QStringLiteral("p1"));

        const KorvaneRun unknown = usage({QStringLiteral("--network"), QStringLiteral("Nowhere")});
        // An unknown name counts as a mistake in the arguments, not as a network with no traffic.
        QCOMPARE(unknown.exitCode, 2);
        QVERIFY2(unknown.err.contains(QStringLiteral("no network is called Nowhere")), qPrintable(unknown.err));
    }

    void cycleOfABudgetOfOneNetwork()
    {
        TempDataHome home;
        const QDate today = QDate::currentDate();
        // One arg() call fills every %1, so all dates are today, which is in the current cycle
        // whatever the calendar says. No usage.json is written: the figure has to come from the
        // per-network counts.
        home.write(QStringLiteral("usage-networks.json"),
                   QStringLiteral(R"({"networks":[{"id":"p1","name":"Phone","type":"wifi","first":"%1","last":"%1"},)"
                                  R"({"id":"h1","name":"Home","type":"wifi","first":"%1","last":"%1"}],)"
                                  R"("days":{"%1":[0,300,100,1,9000,900]}})")
                       .arg(today.toString(QStringLiteral("yyyy-MM-dd")))
                       .toUtf8());
        // `counts` 2 goes with `budget.network`. Only Phone's 300 + 100 bytes may be used; Home's
        // 9900 would go far past the allowance.
        home.write(QStringLiteral("preferences.json"),
                   R"({"budget.allowance":1000,"budget.counts":2,"budget.network":"p1","budget.resetDay":0})");
        const KorvaneRun run = usage({QStringLiteral("--cycle"), QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject document = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(document.value(QStringLiteral("counts")).toString(), QStringLiteral("network"));
        QCOMPARE(document.value(QStringLiteral("used")).toInteger(), 400);
    }

    void defaultsToTheLastSevenDays()
    {
        TempDataHome home;
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // Seven days including today start six days back, so this day is the first one outside.
        // Its 9 bytes would turn the expected total of 5 into 14.
        const QString weekAgo = QDate::currentDate().addDays(-7).toString(QStringLiteral("yyyy-MM-dd"));
        home.write(QStringLiteral("usage.json"),
                   QStringLiteral(R"({"%1":[9,0,0,0],"%2":[5,0,0,0]})").arg(weekAgo, today).toUtf8());
        const KorvaneRun run = usage({QStringLiteral("--json")});
        const QJsonObject result = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(result.value(QStringLiteral("to")).toString(), today);
        QCOMPARE(result.value(QStringLiteral("from")).toString(),
                 QDate::currentDate().addDays(-6).toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(result.value(QStringLiteral("total")).toObject().value(QStringLiteral("wifiRx")).toInteger(), 5);
    }

    void noFileMeansNoDays()
    {
        TempDataHome home;
        const KorvaneRun run = usage({QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("days")).toArray().isEmpty());
        // Reading must not create the file as a side effect.
        QVERIFY(!QFile::exists(QDir(home.dataDir()).filePath(QStringLiteral("usage.json"))));
    }

    // Besides impossible dates, this covers a real date written without leading zeros, and two
    // valid dates in the wrong order.
    void badDates_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("month 13") << QStringList{QStringLiteral("--from"), QStringLiteral("2026-13-01")};
        QTest::newRow("not a date") << QStringList{QStringLiteral("--to"), QStringLiteral("yesterday")};
        QTest::newRow("short") << QStringList{QStringLiteral("--to"), QStringLiteral("2026-3-1")};
        QTest::newRow("from after to") << QStringList{QStringLiteral("--from"), QStringLiteral("2026-03-02"),
                                                      QStringLiteral("--to"), QStringLiteral("2026-03-01")};
        QTest::newRow("missing value") << QStringList{QStringLiteral("--from")};
    }
    void badDates()
    {
        QFETCH(QStringList, arguments);
        TempDataHome home;
        const KorvaneRun run = usage(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.startsWith(QStringLiteral("korvane usage: ")));
        // Nothing may reach standard output, where a script could take it for a report.
        QVERIFY(run.out.isEmpty());
    }

    void csvReadsBackAsTheJson()
    {
        // A day from before networks were told apart, one whose networks hold all of it, one with
        // bytes no network holds (a network since forgotten), a name a CSV must quote, a hotspot
        // counted as mobile data whose name a spreadsheet would take for a formula.
        TempDataHome home;
        // These day totals are set against the networks below. On 9 March, 3000 + 1000 and 1000 +
        // 100 account for all of 4000 and 1100. On 10 March, Phone holds 2000 of the 2048 mobile
        // bytes received and the one byte sent.
        home.write(QStringLiteral("usage.json"),
                   R"({"2026-03-01":[1,2,3,4],"2026-03-09":[4000,1100,0,0],"2026-03-10":[500,500,2048,1]})");
        home.write(QStringLiteral("usage-networks.json"),
                   QJsonDocument(QJsonObject{
                       {QStringLiteral("networks"),
                        QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("a1")},
                                               {QStringLiteral("name"), QStringLiteral("Café, \"Ôle\"\nbar")},
                                               {QStringLiteral("type"), QStringLiteral("wifi")},
                                               {QStringLiteral("first"), QStringLiteral("2026-03-09")},
                                               {QStringLiteral("last"), QStringLiteral("2026-03-10")}},
                                   QJsonObject{{QStringLiteral("id"), QStringLiteral("interface:eth0")},
                                               {QStringLiteral("name"), QStringLiteral("eth0")},
                                               {QStringLiteral("type"), QStringLiteral("ethernet")},
                                               {QStringLiteral("first"), QStringLiteral("2026-03-09")},
                                               {QStringLiteral("last"), QStringLiteral("2026-03-09")}},
                                   QJsonObject{{QStringLiteral("id"), QStringLiteral("p1")},
                                               {QStringLiteral("name"), QStringLiteral("@Phone")},
                                               {QStringLiteral("type"), QStringLiteral("wifi")},
                                               {QStringLiteral("first"), QStringLiteral("2026-03-10")},
                                               {QStringLiteral("last"), QStringLiteral("2026-03-10")}}}},
                       {QStringLiteral("days"),
                        QJsonObject{{QStringLiteral("2026-03-09"), QJsonArray{1, 3000, 1000, 0, 1000, 100}},
                                    {QStringLiteral("2026-03-10"), QJsonArray{0, 500, 500, 2, 2000, 1}}}}})
                       .toJson());
        home.write(QStringLiteral("preferences.json"),
                   QJsonDocument(QJsonObject{{QStringLiteral("networks.countsAsMobile"), R"({"p1":"always"})"}}).toJson());
        const QStringList period{QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                 QStringLiteral("2026-03-10")};

        const KorvaneRun csv = usage(period + QStringList{QStringLiteral("--csv")});
        QCOMPARE(csv.exitCode, 0);
        // Bytes from before networks were recorded keep their place with the three network columns
        // empty, one row for each way of counting.
        QVERIFY2(csv.out.startsWith(QStringLiteral(
                     "date,network_id,network_name,network_type,counts_as,received_bytes,sent_bytes\r\n"
                     "2026-03-01,,,,wifi_ethernet,1,2\r\n2026-03-01,,,,mobile,3,4\r\n")),
                 qPrintable(csv.out));
        // 2048 - 2000 leaves 48 bytes received, and 1 - 1 leaves 0 sent. This remainder row is
        // what makes the rows of a day add up to the day's total.
        QVERIFY2(csv.out.contains(QStringLiteral("2026-03-10,,,,mobile,48,0\r\n")), qPrintable(csv.out));
        const KorvaneRun days = usage(period + QStringList{QStringLiteral("--json")});
        const KorvaneRun networks = usage(period + QStringList{QStringLiteral("--networks"), QStringLiteral("--json")});
        // Both JSON reports are needed: the one by day names no network, and the one by network
        // has no days.
        checkCsvAgainstJson(QStringLiteral("usage"), csv.out, days.out, networks.out);

        const KorvaneRun phone = usage(period + QStringList{QStringLiteral("--network"), QStringLiteral("@Phone"),
                                                            QStringLiteral("--csv")});
        // mid(1) drops the heading. Choosing one network also leaves out the remainder row, and
        // the apostrophe keeps @Phone from being read as a formula.
        QCOMPARE(phone.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1),
                 QStringList{QStringLiteral("2026-03-10,p1,'@Phone,wifi,mobile,2000,1")});

        const KorvaneRun totals = usage(period + QStringList{QStringLiteral("--networks"), QStringLiteral("--csv")});
        QCOMPARE(totals.exitCode, 0);
        checkCsvAgainstJson(QStringLiteral("networks"), totals.out, networks.out);

        // CSV can't be combined with a second format or with the budget cycle; the command must
        // refuse instead of picking one.
        for (const QStringList& both : {QStringList{QStringLiteral("--csv"), QStringLiteral("--json")},
                                        QStringList{QStringLiteral("--csv"), QStringLiteral("--cycle")}}) {
            const KorvaneRun refused = usage(both);
            QCOMPARE(refused.exitCode, 2);
            QVERIFY(refused.out.isEmpty());
        }
    }

    void damagedFileIsReportedAndLeftAlone()
    {
        TempDataHome home;
        // The text is valid JSON, with a string where a number belongs, so parsing alone would not
        // notice the damage.
        const QString path = home.write(QStringLiteral("usage.json"), "{\"2026-03-01\":[1,\"x\",3,4]}");
        const KorvaneRun run = usage({});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("damaged")), qPrintable(run.err));
        // The bytes must be exactly as written, so that the user can still repair the file.
        QCOMPARE(readAll(path), QByteArray("{\"2026-03-01\":[1,\"x\",3,4]}"));
        // No backup or replacement may appear next to it either.
        QCOMPARE(QDir(home.dataDir()).entryList(QDir::Files), QStringList{QStringLiteral("usage.json")});
    }
};

QTEST_GUILESS_MAIN(TestUsageCommand)
#include "tst_usage_command.moc"
