#include "core/command_line.h"
#include "support/korvane_process.h"
#include "support/temp_data_home.h"

#include <QtTest>

#include <csignal>

namespace {

/// Starts the window process and waits until it serves its socket.
QStringList logLinesIn(const TempDataHome& home)
{
    return QString::fromUtf8(readAll(QDir(home.dataDir()).filePath(QStringLiteral("app_log.txt"))))
        .split(u'\n', Qt::SkipEmptyParts);
}

int countEnding(const QStringList& lines, const QString& ending)
{
    return int(std::count_if(lines.begin(), lines.end(), [&](const QString& line) { return line.endsWith(ending); }));
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void version()
    {
        const KorvaneRun run = runKorvane({QStringLiteral("--version")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, CommandLine::versionText() + u'\n');
        QVERIFY(QRegularExpression(QStringLiteral("^Korvane \\S+ \\(build \\d+\\)$"))
                    .match(CommandLine::versionText())
                    .hasMatch());
    }

    void help()
    {
        const KorvaneRun run = runKorvane({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QStringLiteral("--version")));
        QVERIFY(run.out.contains(QStringLiteral("--hidden")));
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")};
    }
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        const KorvaneRun run = runKorvane(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(QStringLiteral("korvane --help")));
    }

    void commandsAreDispatchedByName()
    {
        CommandLine commandLine;
        QStringList received;
        commandLine.add({QStringLiteral("usage"), QStringLiteral("Show data usage"), [&](const QStringList& args) {
                             received = args;
                             return 7;
                         }});
        const auto parsed =
            commandLine.parse({QStringLiteral("korvane"), QStringLiteral("usage"), QStringLiteral("--json")});
        QCOMPARE(parsed.action, CommandLine::Parsed::Action::command);
        QCOMPARE(parsed.command->run(parsed.commandArguments), 7);
        QCOMPARE(received, QStringList{QStringLiteral("--json")});
        QVERIFY(commandLine.helpText().contains(QStringLiteral("Show data usage")));
        QVERIFY(commandLine.parse({QStringLiteral("korvane"), QStringLiteral("--hidden")}).hidden);
    }

    void windowCommands_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("name"); // empty: refused
        QTest::addColumn<int>("arg");
        QTest::newRow("run a test") << QStringList{QStringLiteral("--command"), QStringLiteral("runTest")}
                                    << "runTest" << 0;
        QTest::newRow("a page") << QStringList{QStringLiteral("--command"), QStringLiteral("page"), QStringLiteral("3")}
                                << "page" << 3;
        QTest::newRow("settings") << QStringList{QStringLiteral("--command=settings")} << "settings" << 0;
        QTest::newRow("page without a number") << QStringList{QStringLiteral("--command"), QStringLiteral("page")}
                                               << "page" << 0;
        QTest::newRow("page 5") << QStringList{QStringLiteral("--command"), QStringLiteral("page"), QStringLiteral("5")}
                                << "" << 0;
        QTest::newRow("page x") << QStringList{QStringLiteral("--command"), QStringLiteral("page"), QStringLiteral("x")}
                                << "" << 0;
        QTest::newRow("an unknown name") << QStringList{QStringLiteral("--command"), QStringLiteral("quit")} << "" << 0;
        QTest::newRow("an argument to settings")
            << QStringList{QStringLiteral("--command"), QStringLiteral("settings"), QStringLiteral("1")} << "" << 0;
        QTest::newRow("and hidden") << QStringList{QStringLiteral("--hidden"), QStringLiteral("--command"),
                                                   QStringLiteral("runTest")}
                                    << "" << 0;
    }
    void windowCommands()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        QFETCH(int, arg);
        const CommandLine::Parsed parsed = CommandLine().parse(QStringList{QStringLiteral("korvane")} + arguments);
        if (name.isEmpty()) {
            QCOMPARE(parsed.action, CommandLine::Parsed::Action::error);
            return;
        }
        QCOMPARE(parsed.action, CommandLine::Parsed::Action::window);
        QCOMPARE(parsed.windowCommand, std::optional(CommandLine::WindowCommand{name, arg}));
    }

    void startupChecksPreferences_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<bool>("keptInPlace");
        QTest::newRow("array") << "array" << 1 << false;
        QTest::newRow("object") << "object" << 0 << true;
        // Unreadable: left alone at start-up, then moved aside by the first write (the window's
        // start-up records that the meter has been started), never written over.
        QTest::newRow("unreadable") << "unreadable" << 0 << false;
    }
    void startupChecksPreferences()
    {
        QFETCH(QString, kind);
        QFETCH(int, warnings);
        QFETCH(bool, keptInPlace);
        TempDataHome home;
        const QString preferences = QDir(home.dataDir()).filePath(QStringLiteral("preferences.json"));
        if (kind == u"array")
            home.write(QStringLiteral("preferences.json"), "[]");
        else if (kind == u"object")
            home.write(QStringLiteral("preferences.json"), "{\"meterBits\": true}");
        else
            QVERIFY(QDir().mkpath(preferences));

        QProcess korvane;
        QVERIFY(startPrimary(korvane));
        stopKorvane(korvane);
        QCOMPARE(korvane.exitCode(), 0);
        const QStringList lines = logLinesIn(home);
        QCOMPARE(countEnding(lines, QStringLiteral(" I App start (release)")), 1);
        QCOMPARE(countEnding(lines, QStringLiteral(" W Settings file was damaged: kept aside, settings reset")),
                 warnings);
        // A damaged file is moved aside; the window's start-up may write fresh preferences in
        // its place (it records that the meter has been started).
        const QStringList setAside = QDir(home.dataDir()).entryList({QStringLiteral("preferences.json.damaged-*")});
        QCOMPARE(setAside.isEmpty(), keptInPlace);
        if (!keptInPlace && QFileInfo(preferences).isFile()) {
            QFile file(preferences);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll().trimmed().startsWith('{'));
        }
    }

    void secondLaunchHandsOverAndLeaves()
    {
        TempDataHome home;
        QProcess first;
        QVERIFY(startPrimary(first, {QStringLiteral("--hidden")}));
        QCOMPARE(primaryStatus().value(QStringLiteral("windowShown")), QJsonValue(false));
        const KorvaneRun second = runKorvane({});
        QCOMPARE(second.exitCode, 0);
        QTRY_COMPARE(primaryStatus().value(QStringLiteral("windowShown")), QJsonValue(true));
        QCOMPARE(first.state(), QProcess::Running);
        stopKorvane(first);
        // Only the first process logged: the second never opened the files.
        QCOMPARE(countEnding(logLinesIn(home), QStringLiteral(" I App start (release)")), 1);
    }

    void lockOfCrashedProcessIsTakenOver()
    {
        TempDataHome home;
        QProcess crashed;
        QVERIFY(startPrimary(crashed));
        ::kill(pid_t(crashed.processId()), SIGKILL);
        QVERIFY(crashed.waitForFinished());
        QVERIFY(QFile::exists(QDir(home.dataDir()).filePath(QStringLiteral("korvane.lock"))));

        QProcess next;
        QVERIFY2(startPrimary(next), "a lock left by a killed process must not block the next start");
        stopKorvane(next);
        QCOMPARE(next.exitCode(), 0);
    }

    void startsWithoutItsDataFolder()
    {
        TempDataHome home;
        // A plain file where the data folder belongs: no folder can be made there, not even by root.
        QVERIFY(writeFile(home.dataDir(), "not a folder"));
        QProcess korvane;
        QVERIFY2(startPrimary(korvane), "start-up must go on without a data folder");
        // The lock lives beside the socket instead: a second launch still hands over.
        QVERIFY(QFile::exists(SingleInstance::runtimeLockPath(home.dataDir())));
        QCOMPARE(runKorvane({}).exitCode, 0);
        QTRY_COMPARE(primaryStatus().value(QStringLiteral("windowShown")), QJsonValue(true));
        stopKorvane(korvane);
        QCOMPARE(korvane.exitCode(), 0);
        QVERIFY(QString::fromUtf8(korvane.readAllStandardError()).contains(QStringLiteral("Couldn’t create the data folder")));
        QVERIFY(QFileInfo(home.dataDir()).isFile()); // left as it was
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
