// Korvane on the session bus, from a hidden start, on a bus of the test's own: its properties
// are the meter's figures (held against `korvane metrics`, the same process's snapshot) and
// change at most once a tick with only what changed, while traffic it counts flows in a network
// namespace of the test's own; the activation file's way of starting it; and its requests acting
// on the window; and, in namespaces of its own, a hotspot's traffic counted once, by the link it
// shares. The namespaces need root and `ip`; those tests skip without.

#include "support/korvane_process.h"
#include "support/net_namespace.h"
#include "support/private_bus.h"
#include "support/temp_data_home.h"
#include "support/test_http_server.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QXmlStreamReader>
#include <QtTest>

#include <unistd.h>

namespace {

const QString kName = QStringLiteral("com.brelvik.Korvane");
const QString kPath = QStringLiteral("/com/brelvik/Korvane");
const QString kInterface = QStringLiteral("com.brelvik.Korvane1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

/// The object's properties, asked without starting Korvane (an empty map when nobody answers).
QVariantMap properties(const QDBusConnection& bus = QDBusConnection::sessionBus())
{
    QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, kProperties, QStringLiteral("GetAll"));
    call << kInterface;
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qdbus_cast<QVariantMap>(reply.arguments().first().value<QDBusArgument>());
}

QDBusMessage callKorvane(const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, kInterface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call);
}

/// `korvane metrics` as samples by name (the families the bus also tells).
QHash<QString, double> metricsSamples()
{
    QHash<QString, double> samples;
    const KorvaneRun run = runKorvane({QStringLiteral("metrics")});
    for (const QString& line : run.out.split(u'\n')) {
        if (line.startsWith(u'#') || line.isEmpty())
            continue;
        const qsizetype space = line.lastIndexOf(u' ');
        samples.insert(line.left(space), line.mid(space + 1).toDouble());
    }
    return samples;
}

/// The properties and methods an interface description gives, in its order.
QStringList membersOf(const QString& xml)
{
    QStringList members;
    QXmlStreamReader reader(xml);
    bool inside = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"interface")
            inside = reader.attributes().value(QStringLiteral("name")) == kInterface;
        else if (inside && reader.isStartElement() && (reader.name() == u"property" || reader.name() == u"method"))
            members << reader.name().toString() + u' ' + reader.attributes().value(QStringLiteral("name")).toString() + u' ' +
                           reader.attributes().value(QStringLiteral("type")).toString();
    }
    return members;
}

/// Records the PropertiesChanged of Korvane's object, with when they came.
class ChangeRecorder : public QObject
{
    Q_OBJECT
public:
    struct Change {
        qint64 at = 0;
        QVariantMap changed;
    };
    QList<Change> changes;
    QElapsedTimer clock;

    explicit ChangeRecorder(QDBusConnection bus)
    {
        clock.start();
        bus.connect(kName, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                    SLOT(changed(QString, QVariantMap, QStringList)));
    }

public Q_SLOTS:
    void changed(const QString& interface, const QVariantMap& values, const QStringList&)
    {
        if (interface == kInterface)
            changes.append({clock.elapsed(), values});
    }
};

/// Starts Korvane hidden, inside a network namespace when one is named, and waits until its
/// start-up is complete.
bool startHidden(QProcess& korvane, const QString& ns = {}, const QStringList& more = {})
{
    korvane.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments = QStringList{QStringLiteral("--hidden")} + more;
    if (ns.isEmpty()) {
        korvane.start(QStringLiteral(KORVANE_BINARY), arguments);
    } else {
        korvane.start(QStringLiteral("nsenter"), insideNamespace(ns, QStringLiteral(KORVANE_BINARY), arguments));
    }
    if (!korvane.waitForStarted())
        return false;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 15000 && korvane.state() == QProcess::Running) {
        if (primaryStatus().value(QStringLiteral("running")).toBool() && !properties().isEmpty())
            return true;
        QThread::msleep(50);
    }
    return false;
}

} // namespace

class TestSessionBus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_bus.error().isEmpty(), qPrintable(m_bus.error()));
        m_bus.useAsSessionBus(); // before anything in this process connects to the session bus
        // No system bus for the korvanes started here: the machine's NetworkManager (a metered
        // link, its names) would change what they count.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent");
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanupTestCase()
    {
        if (m_ns.isEmpty())
            return;
        removeNetNamespace(m_ns);
    }

    void theObjectIsWhatTheInstalledDescriptionSays()
    {
        TempDataHome home;
        QProcess korvane;
        QVERIFY(startHidden(korvane));
        QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                           QStringLiteral("Introspect"));
        const QDBusReply<QString> live = QDBusConnection::sessionBus().call(call);
        QVERIFY(live.isValid());
        QFile installed(QStringLiteral(KORVANE_BUS_INTERFACE));
        QVERIFY(installed.open(QIODevice::ReadOnly));
        const QStringList described = membersOf(QString::fromUtf8(installed.readAll()));
        QCOMPARE(described.size(), 15);
        QCOMPARE(membersOf(live.value()), described);
        stopKorvane(korvane);
    }

    void thePropertiesAreTheMetersFiguresAndChangeOnceATick()
    {
        if (::geteuid() != 0 || ipTool().isEmpty())
            QSKIP("needs root and ip to make a network namespace");
        QVERIFY(makeNamespace());
        TempDataHome home;
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        home.write(QStringLiteral("usage.json"), QStringLiteral(R"({"%1":[2000,200,70,7]})").arg(today).toUtf8());
        home.write(QStringLiteral("preferences.json"),
                   R"({"budget.allowance":1000000,"budget.counts":1,"budget.resetDay":1})");
        const QString sentBytes = QStringLiteral("/sys/class/net/%1/statistics/tx_bytes").arg(m_peer);
        const qulonglong sentBeforeStart = readAll(sentBytes).trimmed().toULongLong();
        QProcess korvane;
        QVERIFY(startHidden(korvane, m_ns));
        const qulonglong sentBeforeFlow = readAll(sentBytes).trimmed().toULongLong();
        // The ticks counted from before listening: a tick in between adds a tick, never a change.
        const qint64 ticksBefore = primaryStatus().value(QStringLiteral("ticks")).toInteger();
        ChangeRecorder recorder(QDBusConnection::sessionBus());

        // Traffic the meter counts: link-local datagrams to the namespace's end of the pair.
        QUdpSocket sender;
        const QHostAddress inside(QStringLiteral("fe80::2%") + m_peer);
        const QByteArray datagram(1200, 'k');
        int sent = 0;
        QElapsedTimer flowing;
        flowing.start();
        while (flowing.elapsed() < 4000) {
            sent += sender.writeDatagram(datagram, inside, 9) == datagram.size();
            QTest::qWait(5);
        }
        QVERIFY(sent > 0);

        // Quiet again. Settled: the other end sent nothing for two of Korvane's ticks and the
        // same process's snapshot held still meanwhile, so every byte sent before is counted.
        const auto sentNow = [&sentBytes] { return readAll(sentBytes).trimmed().toULongLong(); };
        const auto ticksNow = [] { return primaryStatus().value(QStringLiteral("ticks")).toInteger(); };
        QVariantMap figures;
        QHash<QString, double> metrics;
        qulonglong sentThen = 0;
        bool settled = false;
        for (QDeadlineTimer deadline(60000); !settled && !deadline.hasExpired();) {
            sentThen = sentNow();
            metrics = metricsSamples();
            figures = properties();
            const qint64 from = ticksNow();
            for (QDeadlineTimer ticked(10000); ticksNow() < from + 2 && !ticked.hasExpired();)
                QTest::qWait(100);
            settled = sentNow() == sentThen && metricsSamples() == metrics &&
                      figures.value(QStringLiteral("DownloadRate")).toDouble() == 0;
        }
        QVERIFY(settled);
        const qint64 ticks = ticksNow() - ticksBefore;
        QCOMPARE(figures.value(QStringLiteral("SpeedText")).toString(), QStringLiteral("↓ 0 KB/s  ↑ 0 KB/s"));
        // Every byte the other end sent once Korvane counted, and none sent before it began.
        const qulonglong counted = figures.value(QStringLiteral("TodayReceivedWifiEthernet")).toULongLong() - 2000;
        QVERIFY2(counted >= sentThen - sentBeforeFlow && counted <= sentThen - sentBeforeStart &&
                     sentThen - sentBeforeFlow > 100'000,
                 qPrintable(QStringLiteral("%1 counted, %2 to %3 sent")
                                .arg(counted)
                                .arg(sentThen - sentBeforeFlow)
                                .arg(sentThen - sentBeforeStart)));
        QCOMPARE(figures.value(QStringLiteral("TodayReceivedWifiEthernet")).toULongLong(),
                 qulonglong(metrics.value(QStringLiteral("korvane_today_received_bytes{kind=\"wifi_ethernet\"}"))));
        QCOMPARE(figures.value(QStringLiteral("TodaySentWifiEthernet")).toULongLong(),
                 qulonglong(metrics.value(QStringLiteral("korvane_today_sent_bytes{kind=\"wifi_ethernet\"}"))));
        QCOMPARE(figures.value(QStringLiteral("TodayReceivedMobile")).toULongLong(), 70ULL);
        QCOMPARE(figures.value(QStringLiteral("TodaySentMobile")).toULongLong(), 7ULL);
        QCOMPARE(figures.value(QStringLiteral("BudgetSet")).toBool(), true);
        QCOMPARE(figures.value(QStringLiteral("BudgetAllowance")).toULongLong(), 1'000'000ULL);
        QCOMPARE(figures.value(QStringLiteral("BudgetUsed")).toULongLong(),
                 qulonglong(metrics.value(QStringLiteral("korvane_budget_used_bytes"))));

        // While the bytes came: a change a tick at most, each carrying only what changed.
        QVERIFY2(recorder.changes.size() >= 2, qPrintable(QString::number(recorder.changes.size())));
        QVERIFY2(recorder.changes.size() <= ticks + 1,
                 qPrintable(QStringLiteral("%1 changes in %2 ticks").arg(recorder.changes.size()).arg(ticks)));
        for (const ChangeRecorder::Change& change : recorder.changes) {
            QVERIFY(!change.changed.isEmpty());
            for (const char* still : {"BudgetSet", "BudgetAllowance", "TodayReceivedMobile", "TodaySentMobile"})
                QVERIFY2(!change.changed.contains(QLatin1String(still)), still);
        }
        QVERIFY(std::any_of(recorder.changes.cbegin(), recorder.changes.cend(), [](const ChangeRecorder::Change& c) {
            return c.changed.contains(QStringLiteral("TodayReceivedWifiEthernet")) &&
                   c.changed.contains(QStringLiteral("DownloadRate")) && c.changed.contains(QStringLiteral("SpeedText"));
        }));
        stopKorvane(korvane);
    }

    void theActivationFileStartsKorvaneHidden()
    {
        TempDataHome home; // what the bus daemon passes to what it starts
        QTemporaryDir services;
        QVERIFY(writeFile(services.filePath(QStringLiteral("com.brelvik.Korvane.service")),
                          "[D-BUS Service]\nName=com.brelvik.Korvane\nExec=" KORVANE_BINARY " --hidden\n"));
        const QString config = services.filePath(QStringLiteral("bus.conf"));
        // Its address known beforehand: what the bus starts finds it as its session bus.
        const QString address = QStringLiteral("unix:path=") + services.filePath(QStringLiteral("bus"));
        QVERIFY(writeFile(config, QStringLiteral("<busconfig><type>session</type><listen>%2</listen>"
                                                 "<servicedir>%1</servicedir><policy context=\"default\">"
                                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                                      .arg(services.path(), address)
                                      .toUtf8()));
        QProcess daemon;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        daemon.setProcessEnvironment(environment);
        daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                     QStringLiteral("--print-address=1")});
        QVERIFY(daemon.waitForStarted() && daemon.waitForReadyRead(5000));
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("activating"));
        QVERIFY(bus.isConnected());

        // Asking without starting it (as a client that only looks does) starts nothing; nor does
        // korvane meter, which then measures by itself.
        QVERIFY(properties(bus).isEmpty());
        QProcess meter;
        meter.setProcessEnvironment(environment);
        meter.start(QStringLiteral(KORVANE_BINARY), {QStringLiteral("meter"), QStringLiteral("--json")});
        QVERIFY(meter.waitForFinished(10000));
        QCOMPARE(meter.exitCode(), 0);
        QVERIFY(meter.readAllStandardOutput().contains("Korvane is not running"));
        QVERIFY(!bus.interface()->isServiceRegistered(kName));
        // Asked to start, the bus starts it hidden, and it answers.
        QVERIFY(bus.interface()->startService(kName).isValid());
        QTRY_VERIFY_WITH_TIMEOUT(!properties(bus).isEmpty(), 15000);
        QVERIFY(properties(bus).contains(QStringLiteral("SpeedText")));
        QCOMPARE(primaryStatus().value(QStringLiteral("windowBuilt")).toBool(), false);

        const QDBusReply<uint> pid = bus.interface()->servicePid(kName);
        QVERIFY(pid.isValid());
        ::kill(pid_t(pid.value()), SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(!bus.interface()->isServiceRegistered(kName), 10000);
        QDBusConnection::disconnectFromBus(QStringLiteral("activating"));
        daemon.terminate();
        daemon.waitForFinished();
    }

    void theRequestsActOnTheWindow()
    {
        TempDataHome home;
        TestHttpServer server;
        server.serveSpeedTest();
        QProcess korvane;
        QVERIFY(startHidden(korvane, {},
                            {QStringLiteral("--server"), QStringLiteral("https://localhost:%1").arg(server.serverPort()),
                             QStringLiteral("--ca-file"), TestCa::instance().caFile()}));
        QCOMPARE(primaryStatus().value(QStringLiteral("windowShown")).toBool(), false);
        // Started hidden again (the session bus starting it for a panel while it starts at
        // login): the running one stays hidden.
        QCOMPARE(runKorvane({QStringLiteral("--hidden")}).exitCode, 0);
        QCOMPARE(primaryStatus().value(QStringLiteral("windowShown")).toBool(), false);

        QCOMPARE(callKorvane(QStringLiteral("ShowWindow")).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY(primaryStatus().value(QStringLiteral("windowShown")).toBool());
        QCOMPARE(callKorvane(QStringLiteral("ShowPage"), {QStringLiteral("history")}).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(primaryStatus().value(QStringLiteral("page")).toInt(), 3);
        const QDBusMessage unknown = callKorvane(QStringLiteral("ShowPage"), {QStringLiteral("nowhere")});
        QCOMPARE(unknown.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        QCOMPARE(primaryStatus().value(QStringLiteral("page")).toInt(), 3);

        QCOMPARE(callKorvane(QStringLiteral("RunSpeedTest")).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(primaryStatus().value(QStringLiteral("page")).toInt(), 1);
        QTRY_VERIFY(primaryStatus().value(QStringLiteral("speedTestBusy")).toBool());
        stopKorvane(korvane);
    }

    void aHotspotsTrafficCountsOnceByTheLinkItShares()
    {
        if (::geteuid() != 0 || ipTool().isEmpty())
            QSKIP("needs root and ip to make network namespaces");
        // This machine, a namespace of its own, shares its wired link (eth0, towards this test,
        // the Internet) over its Wi‑Fi (wlan0, towards a client in another namespace), as a
        // hotspot made in the desktop's settings does; NetworkManager (the template) says so.
        const qint64 pid = QCoreApplication::applicationPid();
        const QString router = QStringLiteral("korvane-hs-%1").arg(pid);
        const QString client = QStringLiteral("korvane-cl-%1").arg(pid);
        const QString upstream = QStringLiteral("kvhs%1").arg(pid % 100000);
        // Subnets of this run's own, so that a run beside it (or one killed before) cannot clash.
        const QString net = QStringLiteral("10.%1.").arg(100 + pid % 150);
        const auto at = [&net](const char* host) { return net + QString::fromLatin1(host); };
        const auto removeNamespaces = qScopeGuard([&] {
            removeNetNamespace(client);
            removeNetNamespace(router);
        });
        const QString ip = ipTool();
        const auto in = [&ip](const QString& ns, const QStringList& command) {
            return succeeds(QStringLiteral("nsenter"), QStringList{QStringLiteral("--net=/run/netns/") + ns, ip} + command);
        };
        // IPv6 off on the links: its neighbour discovery would only add noise to the figures.
        const auto noIpv6 = [](const QString& ns, const QString& link) {
            return succeeds(QStringLiteral("nsenter"), {"--net=/run/netns/" + ns, "sysctl", "-qw",
                                                        "net.ipv6.conf." + link + ".disable_ipv6=1"});
        };
        QVERIFY(succeeds(ip, {"netns", "add", router}) && succeeds(ip, {"netns", "add", client}));
        QVERIFY(succeeds(ip, {"link", "add", upstream, "type", "veth", "peer", "name", "eth0", "netns", router}));
        QVERIFY(in(router, {"link", "add", "wlan0", "type", "veth", "peer", "name", "cl0", "netns", client}));
        QVERIFY(succeeds(QStringLiteral("sysctl"), {"-qw", "net.ipv6.conf." + upstream + ".disable_ipv6=1"}));
        QVERIFY(noIpv6(router, QStringLiteral("eth0")) && noIpv6(router, QStringLiteral("wlan0")) &&
                noIpv6(client, QStringLiteral("cl0")));
        QVERIFY(succeeds(QStringLiteral("nsenter"), {"--net=/run/netns/" + router, "sysctl", "-qw", "net.ipv4.ip_forward=1"}));
        QVERIFY(in(router, {"link", "set", "lo", "up"}) && in(router, {"link", "set", "eth0", "up"}) &&
                in(router, {"link", "set", "wlan0", "up"}) && in(router, {"addr", "add", at("1.2/24"), "dev", "eth0"}) &&
                in(router, {"addr", "add", at("2.1/24"), "dev", "wlan0"}) &&
                in(router, {"route", "add", "default", "via", at("1.1")}));
        QVERIFY(in(client, {"link", "set", "lo", "up"}) && in(client, {"link", "set", "cl0", "up"}) &&
                in(client, {"addr", "add", at("2.2/24"), "dev", "cl0"}) &&
                in(client, {"route", "add", "default", "via", at("2.1")}));
        QVERIFY(succeeds(ip, {"link", "set", upstream, "up"}) && succeeds(ip, {"addr", "add", at("1.1/24"), "dev", upstream}) &&
                succeeds(ip, {"route", "add", at("2.0/24"), "via", at("1.2")}));

        PrivateBus system;
        QVERIFY2(system.error().isEmpty(), qPrintable(system.error()));
        const QDBusConnection systemBus = QDBusConnection::connectToBus(system.address(), QStringLiteral("hotspot-system"));
        const QString failed = system.startService(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"), QStringLiteral(KORVANE_NM_TEMPLATE)},
            QStringLiteral("org.freedesktop.NetworkManager"), systemBus);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const QDBusMessage hotspot = systemBus.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("/org/freedesktop"),
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("StartHotspot")));
        QCOMPARE(hotspot.type(), QDBusMessage::ReplyMessage);

        TempDataHome home;
        QProcess korvane;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
        korvane.setProcessEnvironment(environment);
        QVERIFY(startHidden(korvane, router));
        QTRY_COMPARE_WITH_TIMEOUT(properties().value(QStringLiteral("NetworkName")).toString(), QStringLiteral("Office"), 10000);

        // The client downloads 8 MB from the Internet through the hotspot.
        constexpr qint64 kDownload = 8'000'000;
        QTcpServer internet;
        QVERIFY(internet.listen(QHostAddress(at("1.1"))));
        connect(&internet, &QTcpServer::newConnection, &internet, [&internet] {
            QTcpSocket* socket = internet.nextPendingConnection();
            socket->write(QByteArray(kDownload, 'h'));
            socket->disconnectFromHost();
        });
        QProcess download;
        download.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        download.start(QStringLiteral("nsenter"),
                       {"--net=/run/netns/" + client, "/usr/bin/python3", "-c",
                        "import socket, sys\n"
                        "s = socket.create_connection((sys.argv[2], int(sys.argv[1])))\n"
                        "n = 0\n"
                        "while (b := s.recv(65536)):\n"
                        "    n += len(b)\n"
                        "print(n)\n",
                        QString::number(internet.serverPort()), at("1.1")});
        QTRY_VERIFY_WITH_TIMEOUT(download.state() == QProcess::NotRunning, 30000);
        QCOMPARE(download.readAllStandardOutput().trimmed().toLongLong(), kDownload);

        // Quiet again: the meter's figures held still for two ticks.
        const auto ticksNow = [] { return primaryStatus().value(QStringLiteral("ticks")).toInteger(); };
        QVariantMap figures;
        bool settled = false;
        for (QDeadlineTimer deadline(30000); !settled && !deadline.hasExpired();) {
            figures = properties();
            const qint64 from = ticksNow();
            for (QDeadlineTimer ticked(10000); ticksNow() < from + 2 && !ticked.hasExpired();)
                QTest::qWait(100);
            settled = properties() == figures;
        }
        QVERIFY(settled);
        // Once, as it came in upstream (with its headers); not again as it left on the shared link.
        const qulonglong received = figures.value(QStringLiteral("TodayReceivedWifiEthernet")).toULongLong();
        const qulonglong sent = figures.value(QStringLiteral("TodaySentWifiEthernet")).toULongLong();
        QVERIFY2(received >= qulonglong(kDownload) && received < qulonglong(kDownload) * 11 / 10,
                 qPrintable(QString::number(received)));
        QVERIFY2(sent < qulonglong(kDownload) / 10, qPrintable(QString::number(sent)));
        stopKorvane(korvane);
    }

private:
    bool makeNamespace()
    {
        m_ns = QStringLiteral("korvane-bus-%1").arg(QCoreApplication::applicationPid());
        m_peer = QStringLiteral("kvbus%1").arg(QCoreApplication::applicationPid() % 100000);
        return makeVethNamespace(m_ns, m_peer);
    }

    PrivateBus m_bus;
    QString m_ns;
    QString m_peer;
};

QTEST_MAIN(TestSessionBus)
#include "tst_session_bus.moc"
