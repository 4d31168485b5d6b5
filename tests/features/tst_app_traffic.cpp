#include "features/apps/app_traffic.h"
#include "features/apps/desktop_app_icons.h"
#include "features/apps/socket_owners.h"
#include "features/apps/tcp_socket_diag.h"
#include "support/loopback_listener.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using Sockets = std::vector<SocketSample>;
Q_DECLARE_METATYPE(Sockets)
Q_DECLARE_METATYPE(TrafficSplit)

namespace {

/// The inode of a socket descriptor of this process.
quint64 inodeOf(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? quint64(status.st_ino) : 0;
}

} // namespace

class TestAppTraffic : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void intervals_data()
    {
        QTest::addColumn<Sockets>("before");
        QTest::addColumn<Sockets>("after");
        QTest::addColumn<qint64>("interfaceRx");
        QTest::addColumn<qint64>("interfaceTx");
        QTest::addColumn<TrafficSplit>("split");

        QTest::newRow("an app's sockets and processes are one entry, most first")
            << Sockets{{1, "firefox-esr", 100, 10}, {2, "firefox-esr", 0, 0}, {3, "curl", 0, 0}}
            << Sockets{{1, "firefox-esr", 600, 20}, {2, "firefox-esr", 400, 30}, {3, "curl", 2000, 0}}
            << qint64(3500) << qint64(100)
            << TrafficSplit{{{"curl", 2000, 0}, {"firefox-esr", 900, 40}}, 600, 60};
        QTest::newRow("a new socket counts all its bytes")
            << Sockets{} << Sockets{{7, "ssh", 300, 200}} << qint64(400) << qint64(250)
            << TrafficSplit{{{"ssh", 300, 200}}, 100, 50};
        QTest::newRow("a closed socket counted up to its last reading, nothing after")
            << Sockets{{1, "wget", 5000, 0}, {2, "ssh", 10, 10}} << Sockets{{2, "ssh", 20, 20}} << qint64(900)
            << qint64(10) << TrafficSplit{{{"ssh", 10, 10}}, 890, 0};
        QTest::newRow("a counter that went down counts from zero")
            << Sockets{{1, "app", 9000, 9000}} << Sockets{{1, "app", 100, 50}} << qint64(100) << qint64(50)
            << TrafficSplit{{{"app", 100, 50}}, 0, 0};
        QTest::newRow("unattributed sockets are Other, which is never negative")
            << Sockets{{1, "", 0, 0}, {2, "app", 0, 0}} << Sockets{{1, "", 700, 0}, {2, "app", 500, 80}}
            << qint64(300) << qint64(100) << TrafficSplit{{{"app", 500, 80}}, 0, 20};
        QTest::newRow("quiet sockets are not listed")
            << Sockets{{1, "app", 5, 5}} << Sockets{{1, "app", 5, 5}} << qint64(60) << qint64(0)
            << TrafficSplit{{}, 60, 0};
    }
    void intervals()
    {
        QFETCH(Sockets, before);
        QFETCH(Sockets, after);
        QFETCH(qint64, interfaceRx);
        QFETCH(qint64, interfaceTx);
        QFETCH(TrafficSplit, split);
        AppTrafficCounter counter;
        QVERIFY(!counter.add(before, 123, 456)); // the baseline
        const std::optional<TrafficSplit> measured = counter.add(after, interfaceRx, interfaceTx);
        QVERIFY(measured);
        QCOMPARE(measured->apps, split.apps);
        QCOMPARE(measured->otherRx, split.otherRx);
        QCOMPARE(measured->otherTx, split.otherTx);
        QCOMPARE(measured->interfaceRx, interfaceRx);
    }

    void iconsFromDesktopEntries_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("icon");
        QTest::newRow("by Exec") << "firefox-esr" << "firefox-esr";
        QTest::newRow("Exec past env and its variables") << "spotify" << "spotify-client";
        QTest::newRow("by TryExec") << "code-oss" << "vscode";
        QTest::newRow("by StartupWMClass, any case") << "telegramdesktop" << "telegram";
        QTest::newRow("by the entry's name") << "nautilus" << "org.gnome.Nautilus";
        QTest::newRow("the user's entry comes first") << "vlc" << "/home/me/vlc.png";
        QTest::newRow("an action's Exec is not the program's") << "vlc-helper" << "";
        QTest::newRow("an entry without an icon") << "noicon" << "";
        QTest::newRow("nothing") << "ssh" << "";
    }
    void iconsFromDesktopEntries()
    {
        QFETCH(QString, app);
        QFETCH(QString, icon);
        QTemporaryDir home, system;
        const auto entry = [](const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[Desktop Entry]\nType=Application\n" + text));
        };
        entry(home, "vlc.desktop", "Exec=/usr/bin/vlc %U\nIcon=/home/me/vlc.png\n");
        entry(system, "vlc.desktop", "Exec=/usr/bin/vlc --started-from-file %U\nIcon=vlc\n"
                                     "[Desktop Action helper]\nExec=vlc-helper\nIcon=other\n");
        entry(system, "firefox-esr.desktop", "Exec=/usr/lib/firefox-esr/firefox-esr %u\nIcon=firefox-esr\n");
        entry(system, "spotify.desktop", "Exec=env LD_PRELOAD= QT_SCALE=1 /usr/bin/spotify %U\nIcon=spotify-client\n");
        entry(system, "code.desktop", "Exec=/opt/launcher --new-window\nTryExec=/usr/bin/code-oss\nIcon=vscode\n");
        entry(system, "tg.desktop", "Exec=/opt/tg/Telegram -- %u\nStartupWMClass=TelegramDesktop\nIcon=telegram\n"
                                    "X-Other=telegram\n");
        entry(system, "org.gnome.Nautilus.desktop", "Exec=/usr/bin/files --new-window\nIcon=org.gnome.Nautilus\n");
        entry(system, "noicon.desktop", "Exec=noicon\n");
        const DesktopAppIcons icons({home.path(), system.path()});
        QCOMPARE(icons.iconFor(app), icon);
    }

    void ownersFromAProcTree()
    {
        // /proc as it looks to the user: two processes of one program, one of another, one of
        // another user; the executables need not exist for their links to be read.
        QTemporaryDir proc;
        const auto process = [&proc](const char* pid, const QByteArray& exe, QList<quint64> inodes, uid_t owner) {
            const QByteArray dir = QFile::encodeName(proc.filePath(QString::fromLatin1(pid)));
            QVERIFY(QDir().mkpath(QString::fromUtf8(dir + "/fd")));
            QCOMPARE(::symlink(exe.constData(), (dir + "/exe").constData()), 0);
            int fd = 3;
            for (const quint64 inode : inodes)
                QCOMPARE(::symlink(QByteArray("socket:[" + QByteArray::number(inode) + "]").constData(),
                                   (dir + "/fd/" + QByteArray::number(fd++)).constData()),
                         0);
            QCOMPARE(::symlink("/dev/null", (dir + "/fd/0").constData()), 0);
            if (owner != ::getuid())
                QCOMPARE(::lchown(dir.constData(), owner, owner), 0);
        };
        process("100", "/usr/lib/firefox-esr/firefox-esr", {11, 12}, ::getuid());
        process("101", "/usr/lib/firefox-esr/firefox-esr (deleted)", {13}, ::getuid());
        process("200", "/usr/bin/curl", {21}, ::getuid());
        if (::getuid() == 0)
            process("300", "/usr/bin/someone-else", {31}, 4242);

        SocketOwners owners(proc.path());
        owners.update({11, 12, 13, 21, 31, 99});
        QCOMPARE(owners.appOf(11), QStringLiteral("firefox-esr"));
        QCOMPARE(owners.appOf(13), QStringLiteral("firefox-esr"));
        QCOMPARE(owners.appOf(21), QStringLiteral("curl"));
        QCOMPARE(owners.appOf(31), QString()); // another user's: never looked into
        QCOMPARE(owners.appOf(99), QString());
        QCOMPARE(owners.scans(), 1);
        owners.update({11, 21, 99}); // nothing unknown: the processes are not read again
        QCOMPARE(owners.scans(), 1);
        QCOMPARE(owners.appOf(12), QString()); // forgotten once gone
        owners.update({11, 22});
        QCOMPARE(owners.scans(), 2);
    }

    void theKernelsViewOfARealConnection()
    {
        const LoopbackListener listener(1);
        QVERIFY(listener.ok());
        const int client = listener.connectClient();
        QVERIFY(client >= 0);
        const int server = ::accept4(listener.fd(), nullptr, nullptr, SOCK_CLOEXEC);
        QVERIFY(server >= 0);
        const QByteArray payload(100'000, 'x');
        qint64 sent = 0;
        while (sent < payload.size())
            sent += ::send(client, payload.constData() + sent, payload.size() - sent, 0);
        QByteArray received(payload.size(), '\0');
        qint64 got = 0;
        while (got < payload.size())
            got += ::recv(server, received.data() + got, received.size() - got, 0);

        TcpSocketDiag diag;
        const auto lookUp = [&diag](int fd) -> std::optional<TcpSocketBytes> {
            for (const TcpSocketBytes& socket : diag.dump()) {
                if (socket.inode == inodeOf(fd))
                    return socket;
            }
            return std::nullopt;
        };
        const std::optional<TcpSocketBytes> receiver = lookUp(server);
        QVERIFY(receiver);
        QVERIFY(receiver->loopback);
        QCOMPARE(receiver->uid, quint32(::getuid()));
        QCOMPARE(receiver->received, quint64(payload.size()));
        // Acknowledged a moment after it was read.
        QTRY_COMPARE(lookUp(client).value_or(TcpSocketBytes{}).acked, quint64(payload.size()));
        QVERIFY(lookUp(client)->cookie != receiver->cookie);
        QVERIFY(!lookUp(listener.fd())); // listening sockets are left out

        SocketOwners owners;
        owners.update({inodeOf(client)});
        QCOMPARE(owners.appOf(inodeOf(client)), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        for (const int fd : {client, server})
            ::close(fd);
    }
};

QTEST_GUILESS_MAIN(TestAppTraffic)
#include "tst_app_traffic.moc"
