// korvane meter as a bar runs it, on a session bus of the test's own: each form of its output,
// --follow over three ticks, with a hidden Korvane to read and without one (when it measures by
// itself), and its mistakes on the command line.

#include "support/korvane_process.h"
#include "support/private_bus.h"
#include "support/temp_data_home.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

namespace {

/// Korvane's speed text (as the tray shows it).
const QString kSpeedText = QStringLiteral("↓ [0-9.]+ [KMG]B/s  ↑ [0-9.]+ [KMG]B/s");

// Reads the running Korvane's speed text straight from the session bus, as a reference for what
// korvane meter prints. If the call fails the result is an empty string.
QString speedTextOnTheBus()
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("com.brelvik.Korvane"), QStringLiteral("/com/brelvik/Korvane"),
                                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("com.brelvik.Korvane1") << QStringLiteral("SpeedText");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
}

/// Runs `korvane meter --follow …` until it printed `lines` lines (or 15 s went), then stops it
/// as a bar does; its lines, and whether it ended cleanly.
std::pair<QStringList, bool> follow(const QStringList& arguments, int lines)
{
    QProcess meter;
    // Its complaints go to the test's own log, while standard output stays readable line by line.
    meter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    meter.start(QStringLiteral(KORVANE_BINARY), QStringList{QStringLiteral("meter"), QStringLiteral("--follow")} + arguments);
    QStringList printed;
    QElapsedTimer waited;
    waited.start();
    // Ends on enough lines, on the time limit, or when the process is gone, so a meter that fails
    // at once does not cost the whole 15 seconds.
    while (printed.size() < lines && waited.elapsed() < 15000 && meter.state() != QProcess::NotRunning) {
        // Waits in short slices so the conditions above are looked at again even when nothing is
        // printed.
        meter.waitForReadyRead(200);
        // Takes only complete lines; a half-written one stays in the buffer for the next round.
        // chopped(1) removes the newline.
        while (meter.canReadLine())
            printed << QString::fromUtf8(meter.readLine()).chopped(1);
    }
    ::kill(pid_t(meter.processId()), SIGTERM);
    // A process that SIGTERM simply kills is reported as CrashExit, so a clean end means the meter
    // handled the signal and returned 0 within five seconds.
    const bool clean = meter.waitForFinished(5000) && meter.exitStatus() == QProcess::NormalExit && meter.exitCode() == 0;
    return {printed, clean};
}

} // namespace

class TestMeterCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // If this fails Qt Test runs none of the test functions, so no korvane is started without
        // the private bus.
        QVERIFY2(m_bus.error().isEmpty(), qPrintable(m_bus.error()));
        m_bus.useAsSessionBus(); // what every korvane this test starts connects to
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent"); // the machine's links left out
    }

    void outputForms_data()
    {
        QTest::addColumn<bool>("withKorvane");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("pattern"); // the whole line; JSON: its "tooltip"
        QTest::addColumn<QString>("barClass"); // JSON: the "class" pattern
        // The plain text and the template have to look the same whether the speeds come from
        // Korvane or are measured, so both rows are made once for each source.
        for (const bool running : {false, true}) {
            const char* who = running ? "from Korvane" : "measured alone";
            QTest::addRow("the tray's text, %s", who) << running << QStringList{} << kSpeedText << QString();
            // The angle brackets and bars are ordinary text that must come through unchanged.
            // {down_bytes} gives bare digits, without a unit.
            QTest::addRow("a template, %s", who)
                << running << QStringList{QStringLiteral("--format"), QStringLiteral("<{down}|{up}|{down_bytes}>")}
                << QStringLiteral("<[0-9.]+ [KMG]B/s\\|[0-9.]+ [KMG]B/s\\|[0-9]+>") << QString();
        }
        // Without Korvane the tooltip has no lines for today or the budget, but must say where the
        // speeds come from. One line in between is optional, and the class may also be "mobile".
        QTest::addRow("Waybar's form, measured alone")
            << false << QStringList{QStringLiteral("--json")}
            << QStringLiteral("Korvane\n↓ .*   ↑ .*\n(.*\n)?Korvane is not running: these speeds are measured by korvane meter")
            << QStringLiteral("idle|active|mobile");
        // Mobile is the stored 70 + 7 = 77 B, and the allowance of 1000000 bytes is 976.6 KB,
        // shown as 977 KB. The Wi‑Fi and budget amounts are matched only by their form.
        QTest::addRow("Waybar's form, from Korvane")
            << true << QStringList{QStringLiteral("--json")}
            << QStringLiteral("Korvane\n↓ .*   ↑ .*\nToday: Wi‑Fi & Ethernet [0-9.]+ [KMGT]?B, Mobile 77 B\n"
                              "Budget: [0-9.]+ [KMG]?B of 977 KB \\(0 %\\)")
            << QStringLiteral("idle|active");
        QTest::addRow("the today and budget template, from Korvane")
            << true << QStringList{QStringLiteral("--format"), QStringLiteral("{today} {budget} %")}
            << QStringLiteral("[0-9.]+ [KMGT]?B 0 %") << QString();
    }
    // Prints once and checks the line against the row's patterns. An empty barClass marks rows
    // with plain text; the others are read as JSON.
    void outputForms()
    {
        QFETCH(bool, withKorvane);
        QFETCH(QStringList, arguments);
        QFETCH(QString, pattern);
        QFETCH(QString, barClass);
        TempDataHome home;
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // Both files are written before Korvane starts, so it has today's counts and the budget
        // from its first moment.
        home.write(QStringLiteral("usage.json"), QStringLiteral(R"({"%1":[2000,200,70,7]})").arg(today).toUtf8());
        home.write(QStringLiteral("preferences.json"),
                   R"({"budget.allowance":1000000,"budget.counts":1,"budget.resetDay":1})");
        // Declared after home, so on an early return from a failed check it is destroyed first,
        // and QProcess kills a child that is still running.
        QProcess korvane;
        if (withKorvane)
            QVERIFY(startPrimary(korvane, {QStringLiteral("--hidden")}));

        const KorvaneRun run = runKorvane(QStringList{QStringLiteral("meter")} + arguments);
        QCOMPARE(run.exitCode, 0);
        // One line and no more, because a bar takes each line as a new state. The line breaks
        // within the tooltip therefore have to be escaped in the JSON.
        QVERIFY2(run.out.endsWith(u'\n') && run.out.count(u'\n') == 1, qPrintable(run.out));
        const QString line = run.out.chopped(1);
        if (barClass.isEmpty()) {
            // Anchored, so the whole line must match; text before or after the expected form would
            // otherwise go unnoticed.
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(line).hasMatch(),
                     qPrintable(line));
        } else {
            const QJsonObject json = QJsonDocument::fromJson(line.toUtf8()).object();
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(kSpeedText))
                         .match(json.value(QStringLiteral("text")).toString())
                         .hasMatch(),
                     qPrintable(line));
            // Parsing has turned the escapes back into real line breaks. A dot does not match
            // those, so each ".*" stays within its own line of the tooltip.
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(pattern))
                         .match(json.value(QStringLiteral("tooltip")).toString())
                         .hasMatch(),
                     qPrintable(json.value(QStringLiteral("tooltip")).toString()));
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(barClass))
                         .match(json.value(QStringLiteral("class")).toString())
                         .hasMatch(),
                     qPrintable(line));
            // The budget's share only where Korvane tells it.
            QCOMPARE(json.contains(QStringLiteral("percentage")), withKorvane);
            // The default of -1 tells a value that is not a number apart from a true 0.
            if (withKorvane)
                QCOMPARE(json.value(QStringLiteral("percentage")).toInt(-1), 0);
        }
        if (withKorvane && arguments.isEmpty()) {
            // The tray's text as Korvane tells it: the same once a tick has not come between.
            QTRY_VERIFY([&] {
                // The bus is read before and after the meter runs. If a tick changed the text in
                // between, the attempt gives false and QTRY_VERIFY runs the whole lambda again.
                const QString before = speedTextOnTheBus();
                const QString printed = runKorvane({QStringLiteral("meter")}).out.chopped(1);
                return printed == before && speedTextOnTheBus() == before;
            }());
        }
        if (withKorvane)
            stopKorvane(korvane);
    }

    void followPrintsALineEachTick_data()
    {
        QTest::addColumn<bool>("withKorvane");
        QTest::newRow("from Korvane") << true;
        QTest::newRow("measured alone") << false;
    }
    // Lets the meter run until three lines have come, then checks each line by itself, so a later
    // tick has to be as complete as the first.
    void followPrintsALineEachTick()
    {
        QFETCH(bool, withKorvane);
        TempDataHome home;
        QProcess korvane;
        if (withKorvane)
            QVERIFY(startPrimary(korvane, {QStringLiteral("--hidden")}));
        const auto [lines, clean] = follow({QStringLiteral("--json")}, 3);
        QCOMPARE(lines.size(), 3);
        QVERIFY(clean); // stopped as a bar stops it: an ordinary end
        for (const QString& line : lines) {
            const QJsonObject json = QJsonDocument::fromJson(line.toUtf8()).object();
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(kSpeedText))
                         .match(json.value(QStringLiteral("text")).toString())
                         .hasMatch(),
                     qPrintable(line));
            // The hint that Korvane is not running must be there exactly when none was started,
            // which also shows which source the meter used.
            QCOMPARE(json.value(QStringLiteral("tooltip")).toString().contains(QStringLiteral("not running")), !withKorvane);
        }
        if (withKorvane)
            stopKorvane(korvane);
    }

    // Mistakes in the arguments alone, so neither a data home nor a running Korvane is set up.
    void mistakes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Either option is accepted by itself; together they ask for two forms at once.
        QTest::newRow("two forms") << QStringList{QStringLiteral("--json"), QStringLiteral("--format"), QStringLiteral("{up}")};
        QTest::newRow("a placeholder it does not know") << QStringList{QStringLiteral("--format"), QStringLiteral("{speed}")};
        QTest::newRow("a template missing") << QStringList{QStringLiteral("--format")};
        QTest::newRow("an option it does not know") << QStringList{QStringLiteral("--watch")};
    }
    void mistakes()
    {
        QFETCH(QStringList, arguments);
        const KorvaneRun run = runKorvane(QStringList{QStringLiteral("meter")} + arguments);
        QCOMPARE(run.exitCode, 2);
        // Nothing may reach standard output, where a bar would show the message as if it were
        // speeds.
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith(QStringLiteral("korvane meter: ")), qPrintable(run.err));
    }

private:
    // One bus for the whole class: it has to outlive every korvane the tests start, so it is a
    // member and not a local of initTestCase().
    PrivateBus m_bus;
};

QTEST_MAIN(TestMeterCommand)
#include "tst_meter_command.moc"
