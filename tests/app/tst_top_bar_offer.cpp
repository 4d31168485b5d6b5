// The offer of GNOME's top bar against GNOME Shell's extensions interface as python-dbusmock plays
// it (tests/app/data/gnome_shell_extensions.py), on a bus of the test's own: what is offered for
// each state of the AppIndicator extension, and what turning it on does.

#include "features/topbar/top_bar_offer.h"
#include "support/private_bus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace {

/// GNOME Shell's extensions as `parameters` set them up, on a bus of their own.
struct MockShell {
    // Declared before connection because members are built in declaration order and connection's
    // initializer reads bus.address().
    PrivateBus bus;
    QDBusConnection connection;
    // Empty while the mock is usable; otherwise the reason it is not. A constructor cannot end a
    // Qt Test function, so the test has to check this before using the connection.
    QString failed;

    // Qt hands back an existing connection when a name is used twice, so the counter gives every
    // mock its own: "shell-1" for the first row, "shell-2" for the next.
    explicit MockShell(const QJsonObject& parameters)
        : connection(QDBusConnection::connectToBus(bus.address(), QStringLiteral("shell-%1").arg(++made)))
    {
        // The bus comes first: python-dbusmock is started only if the bus reported no error, and
        // its own start error then lands in the same field. The row's parameters travel as compact
        // JSON, for example {"noTray":true}.
        failed = bus.error();
        if (failed.isEmpty())
            failed = bus.startService(
                QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                 QStringLiteral(KORVANE_SHELL_TEMPLATE), QStringLiteral("-p"),
                 QString::fromUtf8(QJsonDocument(parameters).toJson(QJsonDocument::Compact))},
                QStringLiteral("org.gnome.Shell"), connection);
    }
    // Qt keeps a named connection open until it is disconnected by name. The destructor body runs
    // before the members go, so the connection is closed while the bus still exists.
    ~MockShell() { QDBusConnection::disconnectFromBus(connection.name()); }

    // Asks the mock over D-Bus instead of the offer, so the test sees what really changed on the
    // shell's side.
    bool userExtensionsEnabled() const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.gnome.Shell.Extensions") << QStringLiteral("UserExtensionsEnabled");
        const QDBusMessage reply = connection.call(get);
        // An error reply carries no QDBusVariant, so a failed call reads as false and fails the
        // check that expects true.
        return reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
    }
    static inline int made = 0;
};

} // namespace

// Lets QTest::addColumn and QFETCH carry the state in a QVariant; it has to stand at global scope,
// ahead of the test class that uses it.
Q_DECLARE_METATYPE(TopBarOffer::State)

class TestTopBarOffer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void whatIsOffered_data()
    {
        // The columns are the mock's parameters, the desktop's name, the state before and after
        // turnOn(), and the problem text that goes with the last state.
        QTest::addColumn<QJsonObject>("shell");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<TopBarOffer::State>("offered");
        QTest::addColumn<TopBarOffer::State>("afterTurningOn");
        QTest::addColumn<QString>("problem");
        using S = TopBarOffer::State;
        QTest::newRow("installed and off: turned on, its tray comes")
            << QJsonObject{} << "ubuntu:GNOME" << S::Available << S::NotNeeded << QString();
        QTest::newRow("the id from GNOME's extensions site")
            << QJsonObject{{"installed", "appindicatorsupport@rgcjonas.gmail.com"}} << "GNOME" << S::Available
            << S::NotNeeded << QString();
        QTest::newRow("extensions switched off as a whole: switched on with it")
            << QJsonObject{{"userExtensions", false}} << "GNOME" << S::Available << S::NotNeeded << QString();
        QTest::newRow("on, but no tray within the allowance")
            << QJsonObject{{"noTray", true}} << "GNOME" << S::Available << S::Failed
            << QStringLiteral("The extension is on, but shows nothing in the top bar.");
        QTest::newRow("GNOME Shell refuses")
            << QJsonObject{{"refuse", true}} << "GNOME" << S::Available << S::Failed
            << QStringLiteral("GNOME Shell did not turn it on.");
        QTest::newRow("not installed: the package is named")
            << QJsonObject{{"installed", ""}} << "GNOME" << S::NotInstalled << S::NotInstalled << QString();
        QTest::newRow("not made for this GNOME Shell")
            << QJsonObject{{"state", 4}} << "GNOME" << S::Failed << S::Failed
            << QStringLiteral("It is not made for this version of GNOME Shell.");
        // The mock is set up as in the first row, so the desktop's name alone makes the
        // difference.
        QTest::newRow("not GNOME: nothing") << QJsonObject{} << "KDE" << S::NotNeeded << S::NotNeeded << QString();
    }
    void whatIsOffered()
    {
        QFETCH(QJsonObject, shell);
        QFETCH(QString, desktop);
        QFETCH(TopBarOffer::State, offered);
        QFETCH(TopBarOffer::State, afterTurningOn);
        QFETCH(QString, problem);
        MockShell mock(shell);
        QVERIFY2(mock.failed.isEmpty(), qPrintable(mock.failed));
        // With 1500 ms here, the row whose tray never comes can reach Failed within the five
        // seconds QTRY_COMPARE waits by default.
        TopBarOffer offer(mock.connection, desktop, std::chrono::milliseconds(1500));
        QTRY_COMPARE(offer.state(), offered);
        // A missing key gives an undefined value, which is not equal to false, so only the row
        // that sets userExtensions to false expects true.
        QCOMPARE(offer.turnsExtensionsOn(), shell.value(QStringLiteral("userExtensions")) == QJsonValue(false));
        QCOMPARE(offer.package(), QStringLiteral("gnome-shell-extension-appindicator"));

        QSignalSpy changes(&offer, &TopBarOffer::stateChanged);
        // Called in every row, also where nothing is on offer: there the state has to stay as it
        // was.
        offer.turnOn();
        if (offered == TopBarOffer::State::Available)
            QCOMPARE(offer.state(), TopBarOffer::State::TurningOn); // at once: the button goes
        QTRY_COMPARE(offer.state(), afterTurningOn);
        QCOMPARE(offer.problem(), problem);
        // Only for rows that really turned something on: the tray's watcher must own its name on
        // the mock's bus, and user extensions must be enabled, also in the row that began with
        // them off.
        if (afterTurningOn == TopBarOffer::State::NotNeeded && offered == TopBarOffer::State::Available) {
            QVERIFY(mock.connection.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")));
            QVERIFY(mock.userExtensionsEnabled());
        }
    }
};

QTEST_GUILESS_MAIN(TestTopBarOffer)
#include "tst_top_bar_offer.moc"
