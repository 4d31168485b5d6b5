#include "app/qt_host.h"
#include "support/meter_fixture.h"
#include "support/private_bus.h"
#include "support/recorded_tray_events.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QQuickWindow>
#include <QtConcurrent>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

/// A label without the spaces that keep its width in GNOME's top bar.
QString withoutFill(QString label)
{
    static const QRegularExpression fill(QStringLiteral("[\\x{2007}-\\x{200A}]"));
    return label.remove(fill);
}

/// A panel's StatusNotifierWatcher, on a connection of its own: it writes down the items that
/// register.
class FakeWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return m_items; }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service) { m_items << service; }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QStringList m_items;
};

/// Runs a blocking D-Bus exchange on another thread while this one serves the item: the item
/// and the panel's side live in one process here.
QDBusMessage offThread(std::function<QDBusMessage()> work)
{
    QFuture<QDBusMessage> future = QtConcurrent::run(std::move(work));
    QDeadlineTimer deadline(15000); // longer than a D-Bus call's own timeout
    while (!future.isFinished() && !deadline.hasExpired())
        QTest::qWait(5);
    return future.isFinished() ? future.result()
                               : QDBusMessage::createError(QStringLiteral("test.Timeout"), QStringLiteral("no answer"));
}

} // namespace

/// The own tray item as a panel with a StatusNotifierWatcher sees it, on a bus of the test's own.
class TestStatusNotifier : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { m_watcherBus.unregisterService(kWatcher); }
    void initTestCase()
    {
        QVERIFY2(m_bus.error().isEmpty(), qPrintable(m_bus.error()));
        m_bus.useAsSessionBus(); // before anything in this process connects to the session bus
        m_watcherBus = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("watcher"));
        m_probe = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("probe"));
        QVERIFY(m_watcherBus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &m_watcher,
                                            QDBusConnection::ExportAllContents));
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME"); // a desktop whose panel draws labels
        registerDBusTrayTypes();
    }
    void init() { QVERIFY(m_watcherBus.registerService(kWatcher)); }

    void whoseLabelsThePanelDraws_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<bool>("draws");
        QTest::newRow("GNOME") << "GNOME" << true;
        QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME" << true;
        QTest::newRow("MATE") << "MATE" << true;
        QTest::newRow("Budgie") << "Budgie:GNOME" << true;
        QTest::newRow("Plasma") << "KDE" << false;
        QTest::newRow("Xfce") << "XFCE" << false;
        QTest::newRow("unknown") << "" << false;
    }
    void whoseLabelsThePanelDraws()
    {
        QFETCH(QString, desktop);
        QFETCH(bool, draws);
        QCOMPARE(QtHost::panelDrawsTrayLabels(desktop), draws);
    }

    void theItemMovesToAPanelThatStartsLater()
    {
        QVERIFY(m_watcherBus.unregisterService(kWatcher));
        QtHost host(nullptr, [] { return true; });
        QVERIFY(!host.trayItem());
        QCoro::waitFor(host.setTrayVisible(true));
        const TrayReading reading{IconMode::total, false, 2.5 * 1024 * 1024, 1024};
        QCoro::waitFor(host.setTrayLabel(reading));
        QVERIFY(m_watcherBus.registerService(kWatcher)); // the panel comes up
        QTRY_VERIFY(host.trayItem());
        const QString service = host.trayItem()->serviceName();
        QTRY_COMPARE(m_watcher.items().count(service), 1);
        QCOMPARE(withoutFill(property(service, QStringLiteral("XAyatanaLabel")).toString()), reading.label());
        QCOMPARE(property(service, QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        QVERIFY(!host.trayIcon().isVisible());
    }

    void theLabelFollowsTheMeter()
    {
        QtHost host(nullptr, [] { return true; });
        QVERIFY(host.trayItem());
        const QString service = host.trayItem()->serviceName();
        QTRY_COMPARE(m_watcher.items().count(service), 1);
        QSignalSpy labels(this, &TestStatusNotifier::labelSeen);
        QVERIFY(m_probe.connect(service, QStringLiteral("/StatusNotifierItem"),
                                QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("XAyatanaNewLabel"), this,
                                SLOT(onLabel(QString, QString))));

        MeterFixture f(true, {}, &host);
        f.start(snapshot({iface("eth0", 0, 0)}));
        QCOMPARE(property(service, QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        f.tickAfter(1'000'000, snapshot({iface("eth0", 1'258'291, 35'840)}));
        const QString label = f.meter->trayText();
        QCOMPARE(label, QStringLiteral("↓ 1.2 MB/s  ↑ 35 KB/s"));
        // On GNOME the label is filled to keep one width (the extension there ignores the guide), in
        // the font gsettings names.
        if (!QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
            QTRY_VERIFY(property(service, QStringLiteral("XAyatanaLabel")).toString() != label);
        QCOMPARE(withoutFill(property(service, QStringLiteral("XAyatanaLabel")).toString()), label);
        QCOMPARE(property(service, QStringLiteral("XAyatanaLabelGuide")).toString(),
                 QStringLiteral("↓ 999 MB/s  ↑ 999 MB/s"));
        QTRY_VERIFY(!labels.isEmpty());
        QCOMPARE(withoutFill(labels.constLast().first().toString()), label);
        QCOMPARE(labels.constLast().last().toString(), QStringLiteral("↓ 999 MB/s  ↑ 999 MB/s"));

        const auto tip = qdbus_cast<DBusToolTip>(property(service, QStringLiteral("ToolTip")).value<QDBusArgument>());
        QCOMPARE(tip.title, QStringLiteral("Korvane"));
        QCOMPARE(tip.text, QStringLiteral("↓ 1.2 MB/s   ↑ 35 KB/s"));
        QCOMPARE(property(service, QStringLiteral("IconAccessibleDesc")).toString(),
                 QStringLiteral("Korvane: ↓ 1.2 MB/s  ↑ 35 KB/s"));
        const auto icons =
            qdbus_cast<DBusImageList>(property(service, QStringLiteral("IconPixmap")).value<QDBusArgument>());
        QVERIFY(!icons.isEmpty());
        QCOMPARE(icons.constFirst().pixels.size(), icons.constFirst().width * icons.constFirst().height * 4);
    }

    void theMenuSpeaksDBusMenu()
    {
        QtHost host(nullptr, [] { return true; });
        RecordedTrayEvents events;
        host.setEvents(&events);
        QCoro::waitFor(host.setTrayMenu(
            {TrayMenuItem::row(TrayMenuId::today, QStringLiteral("Today: 1.2 GB")), TrayMenuItem::separator(),
             TrayMenuItem::command(TrayMenuId::open, QStringLiteral("Open Korvane")),
             TrayMenuItem::check(TrayMenuId::login, QStringLiteral("Start at login"), true)}));
        const QString service = host.trayItem()->serviceName();

        const QDBusMessage layoutReply = offThread([&] {
            return m_probe.call(menuCall(service, QStringLiteral("GetLayout"), {0, -1, QStringList()}));
        });
        QCOMPARE(layoutReply.type(), QDBusMessage::ReplyMessage);
        const auto layout = qdbus_cast<DBusMenuLayout>(layoutReply.arguments().at(1).value<QDBusArgument>());
        QCOMPARE(layout.children.size(), 4);
        QCOMPARE(layout.children[0].properties.value(QStringLiteral("label")).toString(),
                 QStringLiteral("Today: 1.2 GB"));
        QCOMPARE(layout.children[0].properties.value(QStringLiteral("enabled")).toBool(), false);
        QCOMPARE(layout.children[1].properties.value(QStringLiteral("type")).toString(), QStringLiteral("separator"));
        QCOMPARE(layout.children[3].properties.value(QStringLiteral("toggle-type")).toString(),
                 QStringLiteral("checkmark"));
        QCOMPARE(layout.children[3].properties.value(QStringLiteral("toggle-state")).toInt(), 1);

        // Opening the menu lets the meter refresh it; clicks reach the meter, disabled rows do not.
        offThread([&] { return m_probe.call(menuCall(service, QStringLiteral("AboutToShow"), {0})); });
        QCOMPARE(events.menuOpenings, 1);
        for (const int id : {1, 3})
            offThread([&] {
                return m_probe.call(
                    menuCall(service, QStringLiteral("Event"),
                             {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u}));
            });
        QTRY_COMPARE(events.chosen, QList<TrayMenuId>{TrayMenuId::open});
        host.setEvents(nullptr);
    }

    void activatingShowsTheWindowAndAWatcherStartingAgainGetsTheItemAgain()
    {
        QtHost host(nullptr, [] { return true; });
        int built = 0;
        std::unique_ptr<QQuickWindow> window;
        host.setWindowFactory([&] {
            ++built;
            window = std::make_unique<QQuickWindow>();
            return window.get();
        });
        const QString service = host.trayItem()->serviceName();
        offThread([&] {
            QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                               QStringLiteral("org.kde.StatusNotifierItem"),
                                                               QStringLiteral("Activate"));
            call << 0 << 0;
            return m_probe.call(call);
        });
        QTRY_COMPARE(built, 1);
        QVERIFY(host.windowShown());

        const qsizetype before = m_watcher.items().count(service);
        QVERIFY(m_watcherBus.unregisterService(kWatcher));
        QVERIFY(m_watcherBus.registerService(kWatcher));
        QTRY_COMPARE(m_watcher.items().count(service), before + 1);
    }

Q_SIGNALS:
    void labelSeen(const QString& label, const QString& guide);

public Q_SLOTS:
    void onLabel(const QString& label, const QString& guide) { Q_EMIT labelSeen(label, guide); }

private:
    QVariant property(const QString& service, const QString& name)
    {
        const QDBusMessage reply = offThread([&] {
            QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                               QStringLiteral("org.freedesktop.DBus.Properties"),
                                                               QStringLiteral("Get"));
            call << QStringLiteral("org.kde.StatusNotifierItem") << name;
            return m_probe.call(call);
        });
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    static QDBusMessage menuCall(const QString& service, const QString& method, const QVariantList& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/MenuBar"),
                                                           QStringLiteral("com.canonical.dbusmenu"), method);
        call.setArguments(arguments);
        return call;
    }

    const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    PrivateBus m_bus;
    FakeWatcher m_watcher;
    QDBusConnection m_watcherBus{QString()};
    QDBusConnection m_probe{QString()};
};

QTEST_MAIN(TestStatusNotifier)
#include "tst_status_notifier.moc"
