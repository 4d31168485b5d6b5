// Which apps use the network, end to end: in a network namespace whose only interface is one end
// of a veth pair, two programs of different names download known amounts from a server on the
// other end while the reader ticks inside the namespace. Needs root and `ip`; skips without.

#include "features/apps/app_traffic_reader.h"
#include "support/net_namespace.h"

#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <sched.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

namespace {

bool run(const QStringList& command)
{
    return succeeds(ipTool(), command);
}

/// nsenter joins the namespace without `ip netns exec`'s (or `ip -n`'s) remount of /, which fails
/// where / is no mount point of its own: a chroot, such as CI's fresh root file systems.
QStringList inNamespace(const QString& ns, const QStringList& command)
{
    return QStringList{QStringLiteral("--net=/run/netns/") + ns} + command;
}

qint64 readNumber(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : -1;
}

/// Sends each client the bytes it asks for ("<name> <bytes>\n"), 128 KiB every 10 ms, then
/// closes; counts what went to each name.
class PacedServer : public QTcpServer
{
public:
    QHash<QString, qint64> sent;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine() || socket->property("name").isValid())
                return;
            const QStringList words = QString::fromUtf8(socket->readLine()).trimmed().split(u' ');
            const QString name = words.value(0);
            socket->setProperty("name", name);
            auto left = std::make_shared<qint64>(words.value(1).toLongLong());
            auto* pace = new QTimer(socket);
            connect(pace, &QTimer::timeout, socket, [this, socket, name, left, pace] {
                if (socket->bytesToWrite() > 256 * 1024)
                    return;
                const qint64 piece = std::min<qint64>(*left, 128 * 1024);
                socket->write(QByteArray(piece, 'k'));
                sent[name] += piece;
                *left -= piece;
                if (*left == 0) {
                    pace->stop();
                    socket->disconnectFromHost();
                }
            });
            pace->start(10);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

} // namespace

class TestTopAppsNetns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (::geteuid() != 0 || ipTool().isEmpty())
            QSKIP("needs root and ip to make a network namespace");
        m_ns = QStringLiteral("korvane-top-%1").arg(QCoreApplication::applicationPid());
        m_peer = QStringLiteral("kvtop%1").arg(QCoreApplication::applicationPid() % 100000);
        if (!run({"netns", "add", m_ns}))
            QSKIP("cannot make a network namespace here");
        QVERIFY(run({"link", "add", m_peer, "type", "veth", "peer", "name", "eth1", "netns", m_ns}));
        QVERIFY(run({"link", "set", m_peer, "up"}));
        QVERIFY(run({"-6", "addr", "add", "fe80::1/64", "dev", m_peer, "nodad"}));
        QVERIFY(succeeds("nsenter", inNamespace(m_ns, {ipTool(), "link", "set", "eth1", "up"})));
        QVERIFY(succeeds("nsenter", inNamespace(m_ns, {ipTool(), "-6", "addr", "add", "fe80::2/64", "dev", "eth1", "nodad"})));
    }
    void cleanupTestCase()
    {
        if (m_ns.isEmpty())
            return;
        removeNetNamespace(m_ns);
    }

    void twoAppsAndTheRest()
    {
        PacedServer server;
        QVERIFY(server.listen(QHostAddress(QStringLiteral("fe80::1%") + m_peer), 0));

        // The reader lives on a thread that has joined the namespace: its netlink socket sees the
        // namespace's sockets. The interface is eth1, read from its peer's counters outside.
        const QString stats = QStringLiteral("/sys/class/net/%1/statistics/").arg(m_peer);
        std::vector<NetSnapshot> snapshots;
        std::vector<TrafficInterval> intervals;
        QString failure;
        std::atomic<bool> stop = false;
        std::thread reader([&] {
            const int ns = ::open(QFile::encodeName(QStringLiteral("/run/netns/") + m_ns).constData(),
                                  O_RDONLY | O_CLOEXEC);
            if (ns < 0 || ::setns(ns, CLONE_NEWNET) != 0) {
                failure = QStringLiteral("cannot join the namespace");
                return;
            }
            ::close(ns);
            try {
                AppTrafficReader traffic([&] {
                    NetSnapshot snapshot;
                    snapshot.interfaces << IfCounters{QStringLiteral("eth1"), LinkKind::ethernet,
                                                      readNumber(stats + QStringLiteral("tx_bytes")),
                                                      readNumber(stats + QStringLiteral("rx_bytes"))};
                    snapshots.push_back(snapshot);
                    return snapshot;
                });
                while (!stop) {
                    if (const std::optional<TrafficInterval> interval = traffic.read())
                        intervals.push_back(*interval);
                    std::this_thread::sleep_for(std::chrono::milliseconds(250));
                }
                if (const std::optional<TrafficInterval> last = traffic.read())
                    intervals.push_back(*last);
            } catch (const std::exception& error) {
                failure = QString::fromLocal8Bit(error.what());
            }
        });

        // Two programs of different names: copies of one helper.
        QTemporaryDir bin;
        QList<QProcess*> clients;
        const QList<QPair<QString, qint64>> downloads{{"fetch-alpha", 24'000'000}, {"fetch-beta", 9'000'000}};
        for (const auto& [name, bytes] : downloads) {
            const QString program = bin.filePath(name);
            QVERIFY(QFile::copy(QStringLiteral(FETCH_HELPER), program));
            auto* client = new QProcess(this);
            client->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            client->start(QStringLiteral("nsenter"),
                          inNamespace(m_ns, {program, "fe80::1%eth1", QString::number(server.serverPort()), name,
                                             QString::number(bytes)}));
            clients << client;
        }
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(clients.begin(), clients.end(),
                                             [](QProcess* c) { return c->state() == QProcess::NotRunning; }),
                                 60000);
        stop = true;
        reader.join();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        for (QProcess* client : clients)
            QCOMPARE(client->exitCode(), 0);

        QHash<QString, qint64> attributed;
        qint64 otherRx = 0, attributedRx = 0, interfaceRx = 0;
        for (const TrafficInterval& interval : intervals) {
            qint64 apps = 0;
            for (const AppBytes& app : interval.split.apps) {
                attributed[app.app] += app.rx;
                apps += app.rx;
            }
            // Every interval adds up: Other is what eth1 counted beyond the apps. On a link this busy
            // the sockets may now and then be read a moment after the interface (the reader's
            // retries run out): the apps then have a little more than eth1, and Other stays at 0.
            QCOMPARE(interval.split.otherRx, std::max<qint64>(0, interval.split.interfaceRx - apps));
            QVERIFY2(apps <= interval.split.interfaceRx + 512 * 1024, // a few milliseconds of this link, no more
                     qPrintable(QStringLiteral("%1 to the apps, %2 on eth1").arg(apps).arg(interval.split.interfaceRx)));
            attributedRx += apps;
            otherRx += interval.split.otherRx;
            interfaceRx += interval.split.interfaceRx;
        }
        for (const auto& [name, bytes] : downloads) {
            QCOMPARE(server.sent.value(name), bytes);
            const double off = double(attributed.value(name)) / double(bytes) - 1;
            QVERIFY2(std::abs(off) <= 0.01, qPrintable(QStringLiteral("%1: %2 attributed of %3 sent")
                                                           .arg(name)
                                                           .arg(attributed.value(name))
                                                           .arg(bytes)));
        }
        // And they add up to the interface's own count over the run (less what it saw before the
        // first reading: the link's neighbour discovery).
        const qint64 counted = snapshots.back().interfaces.first().rx - snapshots.front().interfaces.first().rx;
        QVERIFY2(interfaceRx <= counted && counted - interfaceRx < 1024,
                 qPrintable(QStringLiteral("%1 of %2").arg(interfaceRx).arg(counted)));
        QVERIFY(otherRx > 0); // the headers, at least: Other is never hidden
        qInfo("attributed %lld, other %lld, interface %lld bytes over %zu intervals", attributedRx, otherRx,
              interfaceRx, intervals.size());
    }

private:
    QString m_ns;
    QString m_peer;
};

QTEST_GUILESS_MAIN(TestTopAppsNetns)
#include "tst_top_apps_netns.moc"
