/*
 * Checks what is written to integrate the program into a Linux desktop: the quoting of paths, the
 * text of the autostart and menu entries, where these files go, and the runs that write them. The
 * text tests compare the results of plain functions with exact strings. The others take a Setup,
 * prepare its paths and the disk where needed, build a DesktopIntegration and wait for its
 * coroutine, then look at the files and the log.
 */
#include "core/app_dirs.h"
#include "desktop/desktop_integration.h"
#include "support/temp_data_home.h"

#include <QtTest>

namespace {

/// An AppImage mounted under <base>/mnt with its icon, integrating into files under <base>.
struct Setup {
    Setup()
    {
        paths.autostartFile = home.base() + QStringLiteral("/config/autostart/com.brelvik.korvane.desktop");
        paths.menuFile = home.base() + QStringLiteral("/share/applications/com.brelvik.korvane.desktop");
        paths.iconFile = home.base() + QStringLiteral("/share/icons/hicolor/256x256/apps/com.brelvik.korvane.png");
        paths.executable = home.base() + QStringLiteral("/mnt/usr/bin/korvane");
        // The space in the name makes an Exec line for this path need quotes.
        paths.appImage = home.base() + QStringLiteral("/Apps/Korvane 1.0.AppImage");
        // No such program, so setting the file's icon fails unless a test puts a script here.
        paths.gio = QStringLiteral("/nonexistent/gio");
        writeFile(paths.installationIcon(), QByteArray(300, 'i'));
    }
    // Each line opens with a time such as "03-15 12:00:00 ", 15 characters, which are cut off so
    // that the prefix is matched against the message itself.
    int countLog(const QString& prefix) const
    {
        const QStringList lines = log.lines();
        return int(
            std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.mid(15).startsWith(prefix); }));
    }

    // Declared first, so the temporary home exists before the paths and the log and is removed
    // after them.
    TempDataHome home;
    IntegrationPaths paths;
    MeterLog log;
};

} // namespace

class TestDesktopIntegration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void execQuote_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "/opt/app/korvane"
                               << "/opt/app/korvane";
        QTest::newRow("space") << "/home/a b/K.AppImage"
                               << "\"/home/a b/K.AppImage\"";
        // A percent sign starts a field code in Exec and is doubled; it does not call for quotes
        // by itself.
        QTest::newRow("percent") << "/x/100%/k"
                                 << "/x/100%%/k";
        QTest::newRow("percent and space") << "/x/a%b c"
                                           << "\"/x/a%%b c\"";
        // Two escapes add up: inside quotes a dollar gets a backslash, and the entry file's string
        // rule doubles that backslash, so the file holds two before $HOME.
        QTest::newRow("dollar") << "/x/$HOME/k"
                                << "\"/x/\\\\$HOME/k\"";
        // By the same two steps one backslash becomes two and then four.
        QTest::newRow("backslash") << "/x/a\\b"
                                   << "\"/x/a\\\\\\\\b\"";
        QTest::newRow("double quote") << "/x/\"q\""
                                      << "\"/x/\\\\\"q\\\\\"\"";
        QTest::newRow("single quote") << "/x/it's"
                                      << "\"/x/it's\"";
    }
    void execQuote()
    {
        QFETCH(QString, path);
        QFETCH(QString, quoted);
        QCOMPARE(desktopExecQuote(path), quoted);
    }

    void autostartEntry()
    {
        // With no icon given, it is taken from data/app_icon.png beside the executable.
        QCOMPARE(linuxAutostartEntry(QStringLiteral("/opt/k/korvane")),
                 QStringLiteral("[Desktop Entry]\nType=Application\nName=Korvane\n"
                                "Comment=Live network speed in the system tray\n"
                                "Comment[de]=Live-Netzwerkgeschwindigkeit im Systembereich\nExec=/opt/k/korvane --hidden\n"
                                "Icon=/opt/k/data/app_icon.png\nTerminal=false\nX-GNOME-Autostart-enabled=true\n"));
        QVERIFY(linuxAutostartEntry(QStringLiteral("/a b/K"), QStringLiteral("/i.png"))
                    .contains(QStringLiteral("\nExec=\"/a b/K\" --hidden\nIcon=/i.png\n")));
    }

    void menuEntryHasOneTryExecAfterExec()
    {
        // The old TryExec line is dropped and a new one put right after Exec, so there is one and
        // not two.
        const QString entry =
            linuxMenuEntry(QStringLiteral("[Desktop Entry]\nTryExec=old\nName=K\nExec=korvane\nIcon=x\n"),
                           QStringLiteral("/a\\b/K.AppImage"), QStringLiteral("/icons/k.png"));
        // Exec follows the quoting rules and shows four backslashes; TryExec is a plain string
        // value, so its backslash is just doubled.
        QCOMPARE(entry, QStringLiteral("[Desktop Entry]\nName=K\nExec=\"/a\\\\\\\\b/K.AppImage\"\n"
                                       "TryExec=/a\\\\b/K.AppImage\nIcon=/icons/k.png\n"));
        QCOMPARE(
            linuxMenuEntry(builtInMenuEntryTemplate(), QStringLiteral("/k"), QStringLiteral("/i")).count(u"TryExec="),
            1);
    }

    void launcherActionsRunTheSameProgramWithTheirArguments()
    {
        // The template's program name is replaced in the main group and in each action, while the
        // arguments after it, such as --command page 2, are kept.
        const QString entry =
            linuxMenuEntry(builtInMenuEntryTemplate(), QStringLiteral("/a b/K.AppImage"), QStringLiteral("/i"));
        QVERIFY(entry.contains(QStringLiteral("\nActions=speed-test;usage;history;settings;\n")));
        QVERIFY(entry.contains(QStringLiteral("[Desktop Action speed-test]\nName=Run speed test\n"
                                              "Name[de]=Geschwindigkeitstest starten\nExec=\"/a b/K.AppImage\" --command runTest\n")));
        QVERIFY(entry.contains(QStringLiteral("Exec=\"/a b/K.AppImage\" --command page 2\n")));
        QVERIFY(entry.contains(QStringLiteral("Exec=\"/a b/K.AppImage\" --command page 3\n")));
        QVERIFY(entry.endsWith(QStringLiteral("[Desktop Action settings]\nName=Settings\n"
                                              "Name[de]=Einstellungen\nExec=\"/a b/K.AppImage\" --command settings\n")));
        QCOMPARE(entry.count(u"TryExec="), 1); // the main group's only
    }

    void pathsFollowTheEnvironment()
    {
        TempDataHome home;
        qputenv("HOME", "/home/u");
        // An empty value counts as unset, so the path falls back to .config under HOME.
        qputenv("XDG_CONFIG_HOME", "");
        QCOMPARE(linuxAutostartFile(), QStringLiteral("/home/u/.config/autostart/com.brelvik.korvane.desktop"));
        qputenv("XDG_CONFIG_HOME", "/cfg");
        QCOMPARE(linuxAutostartFile(), QStringLiteral("/cfg/autostart/com.brelvik.korvane.desktop"));
        QCOMPARE(linuxMenuFile(), home.base() + QStringLiteral("/applications/com.brelvik.korvane.desktop"));
        QCOMPARE(linuxIconFile(), home.base() + QStringLiteral("/icons/hicolor/256x256/apps/com.brelvik.korvane.png"));
        qunsetenv("XDG_CONFIG_HOME");

        qputenv("APPIMAGE", "/apps/K.AppImage");
        QCOMPARE(appImagePath(), std::optional(QStringLiteral("/apps/K.AppImage")));
        // Here being set is enough: even an empty FLATPAK_ID means that the program does not run
        // as an AppImage, whatever APPIMAGE says.
        qputenv("FLATPAK_ID", "");
        QCOMPARE(appImagePath(), std::nullopt);
        qunsetenv("FLATPAK_ID");
        qputenv("SNAP", "/snap/k");
        QCOMPARE(appImagePath(), std::nullopt);
        qunsetenv("SNAP");
        qputenv("APPIMAGE", "");
        QCOMPARE(appImagePath(), std::nullopt);
        qunsetenv("APPIMAGE");
    }

    void appImageIntegrationRunsOnce()
    {
        Setup s;
        DesktopIntegration integration(s.paths, s.log);
        QCoro::waitFor(integration.integrateAppImage());
        QCOMPARE(readAll(s.paths.iconFile), QByteArray(300, 'i'));
        QCOMPARE(s.countLog(QStringLiteral("File icon not set: ")), 1); // no gio here; the rest goes on
        QCOMPARE(s.countLog(QStringLiteral("Added to the app menu: ") + *s.paths.appImage), 1);
        const QString entry = QString::fromUtf8(readAll(s.paths.menuFile));
        QVERIFY(entry.contains(QStringLiteral("\nExec=\"") + *s.paths.appImage + QStringLiteral("\"\nTryExec=")));
        QVERIFY(entry.contains(QStringLiteral("\nIcon=") + s.paths.iconFile + u'\n'));
        QVERIFY(!QFile::exists(s.paths.autostartFile)); // start at login is never switched on by itself

        // The second run must find everything in place: the unchanged time shows that the menu
        // file was not written again.
        const QDateTime written = QFileInfo(s.paths.menuFile).lastModified();
        const qsizetype logged = s.log.lines().size();
        QCoro::waitFor(integration.integrateAppImage());
        QCOMPARE(QFileInfo(s.paths.menuFile).lastModified(), written);
        QCOMPARE(s.log.lines().size(), logged + 1); // only gio's line again
    }

    void bundledMenuEntryIsPreferred()
    {
        Setup s;
        QVERIFY(writeFile(s.paths.bundledMenuEntry(), "[Desktop Entry]\nName=Bundled\nTryExec=x\nExec=korvane\n"));
        DesktopIntegration integration(s.paths, s.log);
        QCoro::waitFor(integration.integrateAppImage());
        QCOMPARE(QString::fromUtf8(readAll(s.paths.menuFile)),
                 QStringLiteral("[Desktop Entry]\nName=Bundled\nExec=\"%1\"\nTryExec=%1\n").arg(*s.paths.appImage));
    }

    void gioGetsTheIconUri_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("failures");
        // The script writes its arguments, one to a line, into a file beside itself, where the
        // test reads them back.
        QTest::newRow("succeeds") << QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n") << 0;
        // Also prints " boom " to stderr and exits with 1; the log line holds the word without the
        // spaces around it.
        QTest::newRow("fails") << QByteArray(
                                      "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\necho ' boom ' >&2\nexit 1\n")
                               << 1;
    }
    void gioGetsTheIconUri()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, failures);
        Setup s;
        s.paths.gio = s.home.base() + QStringLiteral("/bin/gio");
        QVERIFY(writeFile(s.paths.gio, script, true));
        DesktopIntegration integration(s.paths, s.log);
        QCoro::waitFor(integration.integrateAppImage());
        // The AppImage's path arrives as one argument despite its space, and the icon as a file
        // URI.
        QCOMPARE(QString::fromUtf8(readAll(s.paths.gio + QStringLiteral(".args"))).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("set"), *s.paths.appImage, QStringLiteral("metadata::custom-icon"),
                              QUrl::fromLocalFile(s.paths.iconFile).toString()}));
        QCOMPARE(s.countLog(QStringLiteral("File icon not set: boom")), failures);
    }

    void movedAppImageRepointsStartAtLogin()
    {
        Setup s;
        {
            // The scope ends this object, so the next ones have to learn from the autostart file
            // that start at login is on.
            DesktopIntegration before(s.paths, s.log);
            QVERIFY(QCoro::waitFor(before.setLaunchAtLogin(true)));
        }
        QVERIFY(readAll(s.paths.autostartFile).contains("Exec=\"" + s.paths.appImage->toUtf8() + "\" --hidden\n"));

        // Unchanged path: nothing rewritten, nothing logged.
        DesktopIntegration same(s.paths, s.log);
        const qsizetype logged = s.log.lines().size();
        QCoro::waitFor(same.refreshAutostart());
        QCOMPARE(s.log.lines().size(), logged);

        s.paths.appImage = s.home.base() + QStringLiteral("/Moved/K.AppImage");
        DesktopIntegration moved(s.paths, s.log);
        QCoro::waitFor(moved.refreshAutostart());
        QVERIFY(readAll(s.paths.autostartFile).contains("Exec=" + s.paths.appImage->toUtf8() + " --hidden\n"));
        QCOMPARE(s.countLog(QStringLiteral("Start at login now points at ") + *s.paths.appImage), 1);

        // The result is whether start at login is on afterwards, so false is what switching it off
        // returns.
        QVERIFY(!QCoro::waitFor(moved.setLaunchAtLogin(false)));
        QVERIFY(!QFile::exists(s.paths.autostartFile));
    }

    void startAtLoginFailureIsLogged()
    {
        Setup s;
        // A plain file at the folder's path makes the folder impossible to create, even for root,
        // whom file permissions would not stop.
        QVERIFY(writeFile(s.home.base() + QStringLiteral("/config/autostart"), "a file where the folder should be"));
        DesktopIntegration integration(s.paths, s.log);
        QVERIFY(!QCoro::waitFor(integration.setLaunchAtLogin(true)));
        QCOMPARE(s.countLog(QStringLiteral("Start at login on failed: ")), 1);
    }
};

QTEST_GUILESS_MAIN(TestDesktopIntegration)
#include "tst_desktop_integration.moc"
