/*
 * Runs the korvane command line as a separate process and checks what `speedtest` and `history`
 * print, store and return as exit codes. The speed tests go to a TestHttpServer on localhost that
 * the test sets up first, and `history` then reads back what they saved. Each test makes its own
 * TempDataHome before the first run, so ids start from 1 and no rows carry over. Helpers build the
 * argument list and fetch the stored rows, leaving the test functions to compare the two views of
 * the same data.
 */
#include "support/csv_check.h"
#include "support/korvane_process.h"
#include "support/temp_data_home.h"
#include "support/test_http_server.h"

#include <QtTest>

namespace {

// The extra arguments go last on purpose: the failures rows repeat an option already given here,
// such as `--seconds 1` followed by `--seconds 0`, and expect the later value to count.
QStringList against(const TestHttpServer& server, QStringList more = {})
{
    return QStringList{QStringLiteral("speedtest"),
                       QStringLiteral("--seconds"),
                       QStringLiteral("1"),
                       QStringLiteral("--server"),
                       QStringLiteral("https://localhost:%1").arg(server.serverPort()),
                       QStringLiteral("--ca-file"),
                       TestCa::instance().caFile()} +
           more;
}

// Starts a new process for each call, so the rows come from what is stored at that moment. Output
// that is not a JSON array comes back as an empty array, and the exit code is not looked at; where
// rows are expected, check the size before taking one.
QJsonArray historyRows()
{
    const KorvaneRun history = runKorvane({QStringLiteral("history"), QStringLiteral("--json")});
    return QJsonDocument::fromJson(history.out.toUtf8()).array();
}

} // namespace

// Qt Test runs the private slots in the order they are declared and treats a slot ending in
// `_data` as the table for the slot of the same name. A helper put under this section would be run
// as a test, which is why the helpers stand outside the class.
class TestSpeedtestCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test function, so the shared instance exists before
    // a test asks it for its CA file.
    void initTestCase() { TestCa::instance(); }

    void historyCsvReadsBackAsTheJson()
    {
        // A test with every figure (a server name a CSV must quote), and an older one without the
        // latencies under load, the network's name or a server.
        TempDataHome home;
        // The two rows cover both ways of having no value: the first stores null for the server
        // and the address and leaves out the loaded pings, the name and `light`. Its jitter and
        // data used are real zeros, which must not turn into blanks.
        home.write(QStringLiteral("speed_tests.json"),
                   QJsonDocument(QJsonArray{
                                     QJsonObject{{QStringLiteral("id"), 1},
                                                 {QStringLiteral("ts"), 1765000000123.0},
                                                 {QStringLiteral("download"), 0.1},
                                                 {QStringLiteral("upload"), 1e-7},
                                                 {QStringLiteral("ping"), 12},
                                                 {QStringLiteral("jitter"), 0},
                                                 {QStringLiteral("net"), QStringLiteral("mobile")},
                                                 {QStringLiteral("server"), QJsonValue()},
                                                 {QStringLiteral("ip"), QJsonValue()},
                                                 {QStringLiteral("data_used"), 0}},
                                     QJsonObject{{QStringLiteral("id"), 2},
                                                 {QStringLiteral("ts"), 1766000000999.0},
                                                 {QStringLiteral("download"), 943.27},
                                                 {QStringLiteral("upload"), 41.5},
                                                 {QStringLiteral("ping"), 7.25},
                                                 {QStringLiteral("jitter"), 1.5},
                                                 {QStringLiteral("net"), QStringLiteral("wifi")},
                                                 {QStringLiteral("server"), QStringLiteral("Frankfurt, \"FRA\"")},
                                                 {QStringLiteral("ip"), QStringLiteral("2001:db8::1")},
                                                 {QStringLiteral("data_used"), 1234567890123.0},
                                                 {QStringLiteral("loaded_ping_down"), 52.5},
                                                 {QStringLiteral("loaded_ping_up"), 61},
                                                 {QStringLiteral("network_name"), QStringLiteral("=Café Ôle")},
                                                 {QStringLiteral("light"), true}}})
                       .toJson());
        const KorvaneRun csv = runKorvane({QStringLiteral("history"), QStringLiteral("--csv")});
        QCOMPARE(csv.exitCode, 0);
        // Two escapes meet in this fragment: quotes are doubled inside a quoted field, and a name
        // beginning with = gets an apostrophe in front so that a spreadsheet reads it as text. It
        // starts at the comma before the download figure, so the columns ahead of it are not
        // pinned here.
        QVERIFY2(csv.out.contains(QStringLiteral(",943.27,41.5,7.25,1.5,52.5,61,wifi,'=Café Ôle,\"Frankfurt, \"\"FRA\"\"\",")),
                 qPrintable(csv.out));
        // 1e-7 has to appear as 0.0000001, without an exponent. Absent and null values leave empty
        // fields while jitter 0 stays 0, and a row without `light` reads as full. The line must
        // end in CRLF.
        QVERIFY2(csv.out.contains(QStringLiteral(",0.1,0.0000001,12,0,,,mobile,,,,0,full\r\n")), qPrintable(csv.out));
        const KorvaneRun json = runKorvane({QStringLiteral("history"), QStringLiteral("--json")});
        checkCsvAgainstJson(QStringLiteral("history"), csv.out, json.out);
    }

    void aWholeTestLandsInTheHistory()
    {
        TempDataHome home;
        TestHttpServer server;
        server.route(QStringLiteral("/__down?bytes=0"), TestRoute{});
        server.serveSpeedTest();
        const KorvaneRun run = runKorvaneServing(against(server, {QStringLiteral("--json")}));
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The whole of standard output is parsed as one object, so the progress text has to stay
        // on standard error. Anything mixed in would make the parse fail and the id read as 0.
        const QJsonObject printed = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(printed.value(QStringLiteral("id")).toInt(), 1);
        // Speeds over localhost differ from run to run, so the figures are only required to be
        // above zero.
        QVERIFY2(printed.value(QStringLiteral("download")).toDouble() > 0, qPrintable(run.out + run.err));
        QVERIFY(printed.value(QStringLiteral("upload")).toDouble() > 0);
        QCOMPARE(printed.value(QStringLiteral("server")).toString(), QStringLiteral("Amsterdam"));
        QVERIFY(run.err.contains(QStringLiteral("Download ")));
        QVERIFY2(run.err.contains(QStringLiteral(", latency under load ")), qPrintable(run.err));

        // The latency under load is stored; the figures that follow from it are printed beside
        // the row, by `korvane history --json` too.
        QVERIFY(printed.value(QStringLiteral("loaded_ping_down")).toDouble() > 0);
        QVERIFY(printed.value(QStringLiteral("loaded_ping_up")).toDouble() > 0);
        QJsonObject underLoad = printed.value(QStringLiteral("responsiveness")).toObject();
        QVERIFY(underLoad.value(QStringLiteral("download")).toObject().value(QStringLiteral("rpm")).toDouble() > 0);
        QVERIFY(!underLoad.value(QStringLiteral("grade")).toString().isEmpty());

        const QJsonArray rows = historyRows();
        QCOMPARE(rows.size(), 1);
        // Compares whole objects: the history must give back every field that the test printed,
        // with the same values, the derived responsiveness figures included.
        QCOMPARE(rows.first().toObject(), printed);
        const KorvaneRun table = runKorvane({QStringLiteral("history")});
        // The spaces around the grade make it match as a cell of its own, not as a letter inside
        // some other word.
        QVERIFY2(table.out.contains(QStringLiteral("Loaded ↓/↑")) &&
                     table.out.contains(QStringLiteral(" %1 ").arg(underLoad.value(QStringLiteral("grade")).toString())),
                 qPrintable(table.out));
    }

    void handedToTheRunningKorvane()
    {
        TempDataHome home;
        TestHttpServer server;
        server.route(QStringLiteral("/__down?bytes=0"), TestRoute{});
        server.serveSpeedTest();
        QProcess window;
        // The window process has to be up before the command starts, otherwise there would be
        // nobody to hand the test to.
        QVERIFY(startPrimary(window));
        const KorvaneRun run = runKorvaneServing(against(server));
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(QStringLiteral("saved to the history")));
        QVERIFY2(run.out.contains(QStringLiteral("Under load: ")) && run.out.contains(QStringLiteral("; grade ")),
                 qPrintable(run.out));
        // Written by the window process, which also still holds its lock.
        QCOMPARE(historyRows().size(), 1);
        // Still running after the first test, the window is there to take the second one as well.
        QCOMPARE(window.state(), QProcess::Running);
        const KorvaneRun second = runKorvaneServing(against(server));
        QCOMPARE(second.exitCode, 0);
        // Stopped before the rows are read, so both must already be stored rather than held by the
        // window.
        stopKorvane(window);
        const QJsonArray rows = historyRows();
        QCOMPARE(rows.size(), 2);
        // Newest first: the second test, id 2, is at index 0.
        QCOMPARE(rows.at(0).toObject().value(QStringLiteral("id")).toInt(), 2);
    }

    // Column names and types must match the QFETCH lines in failures(). Exit code 1 stands for a
    // test that was started and failed, 2 for arguments that were refused.
    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("server answers 403")
            << QStringList{} << 1 << "Couldn't reach the test server. Check your connection and try again.";
        // 0 is the nearest whole number below the accepted range of 1 to 60.
        QTest::newRow("seconds out of range") << QStringList{QStringLiteral("--seconds"), QStringLiteral("0")} << 2
                                              << "--seconds takes a whole number from 1 to 60";
        QTest::newRow("server with a path")
            << QStringList{QStringLiteral("--server"), QStringLiteral("https://localhost/x")} << 2
            << "--server takes no path or query";
        QTest::newRow("missing CA file") << QStringList{QStringLiteral("--ca-file"), QStringLiteral("/nonexistent")}
                                         << 2 << "cannot read the CA file /nonexistent";
    }
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        TempDataHome home;
        TestHttpServer server;
        server.route(QStringLiteral("/__down?bytes=0"), TestRoute{});
        server.serveSpeedTest({.status = 403});
        const KorvaneRun run = runKorvaneServing(against(server, arguments));
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Whatever the reason for the failure, no row may be left in the history.
        QVERIFY(historyRows().isEmpty());
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSpeedtestCommand)
#include "tst_speedtest_command.moc"
