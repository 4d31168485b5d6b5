// Korvane's Plasma 6 panel widget in Plasma's own shell: plasmashell on Xvfb, on a session bus of
// the test's own, its panel given the widget through the shell's scripting interface; Korvane
// started hidden in a network namespace of the test's own, where traffic flows to it. Read and
// pressed as a screen reader does (AT-SPI): the panel's text is Korvane's speed text within a
// tick, while traffic flows and after it stops; the popup shows today's data by side and the
// budget, and "Open Korvane" shows Korvane's window; with Korvane stopped, the widget says so,
// and "Start Korvane" in its popup starts it hidden through its activation file. Skips where
// plasmashell or the widget is not installed, or without root and `ip` for the namespace.

#include "support/atspi.h"
#include "support/korvane_process.h"
#include "support/net_namespace.h"
#include "support/private_bus.h"
#include "support/temp_data_home.h"
#include "support/virtual_display.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {

using atspi::Node;

const QString kName = QStringLiteral("com.brelvik.Korvane");
const QString kWidget = QStringLiteral("com.brelvik.korvane.meter");

/// Korvane's speed text, asked without starting it ("" when nobody answers).
QString speedText(const QDBusConnection& bus)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kName, QStringLiteral("/com/brelvik/Korvane"),
                                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("com.brelvik.Korvane1") << QStringLiteral("SpeedText");
    call.setAutoStartService(false);
    const QDBusReply<QDBusVariant> reply = bus.call(call, QDBus::Block, 2000);
    return reply.isValid() ? reply.value().variant().toString() : QString();
}

/// The libexec program of that name, where Debian puts it; empty when it is not installed.
QString libexecProgram(const QString& name)
{
    for (const QString& folder : QDir(QStringLiteral("/usr/lib")).entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs)) {
        const QString path = QStringLiteral("/usr/lib/%1/libexec/%2").arg(folder, name);
        if (QFile::exists(path))
            return path;
    }
    return {};
}

} // namespace

class TestPlasmaWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_shellProgram = QStandardPaths::findExecutable(QStringLiteral("plasmashell"));
        m_activityManager = libexecProgram(QStringLiteral("kactivitymanagerd"));
        if (m_shellProgram.isEmpty() || m_activityManager.isEmpty())
            QSKIP("needs Plasma 6 (plasmashell and kactivitymanagerd)");
        if (!QFile::exists(QStringLiteral(KORVANE_BUILT_SHARE "/plasma/plasmoids/com.brelvik.korvane.meter/metadata.json")))
            QSKIP("the Plasma widget is not part of this build (Qt older than 6.6)");
        if (::geteuid() != 0 || ipTool().isEmpty())
            QSKIP("needs root and ip to make a network namespace");
        QVERIFY(m_home.isValid());

        // Korvane's files, and the bus that activates Korvane: set before the bus starts, as the
        // services it starts get its environment.
        m_data = std::make_unique<TempDataHome>();
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        m_data->write(QStringLiteral("usage.json"), QStringLiteral(R"({"%1":[2000,200,70,7]})").arg(today).toUtf8());
        m_data->write(QStringLiteral("preferences.json"),
                      R"({"budget.allowance":1000000,"budget.counts":1,"budget.resetDay":1})");
        const QString services = m_home.filePath(QStringLiteral("bus/dbus-1/services"));
        QVERIFY(writeFile(services + QStringLiteral("/com.brelvik.Korvane.service"),
                          QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 --hidden\n").arg(kName, QStringLiteral(KORVANE_BINARY)).toUtf8()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_home.filePath(QStringLiteral("bus")) + QStringLiteral(":/usr/local/share:/usr/share")));
        // No system bus: the machine's NetworkManager would change what Korvane counts.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent");
        m_bus = std::make_unique<PrivateBus>();
        QVERIFY2(m_bus->error().isEmpty(), qPrintable(m_bus->error()));
        m_bus->useAsSessionBus();
        m_sessionBus = QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("session"));
        QVERIFY(m_sessionBus.isConnected());

        m_ns = QStringLiteral("korvane-plasma-%1").arg(QCoreApplication::applicationPid());
        m_peer = QStringLiteral("kvpl%1").arg(QCoreApplication::applicationPid() % 100000);
        QVERIFY(makeVethNamespace(m_ns, m_peer));

        QVERIFY(m_display.start());
        QVERIFY(startShell());
        QVERIFY(addWidgetToPanel());
        m_a11y = atspi::busOf(m_sessionBus);
        QVERIFY(m_a11y.isConnected());
    }

    void cleanupTestCase()
    {
        if (m_korvane.state() != QProcess::NotRunning)
            stopKorvane(m_korvane);
        for (QProcess* process : {&m_shell, &m_activities}) {
            process->terminate();
            process->waitForFinished(10000);
        }
        if (m_sessionBus.isConnected())
            stopActivated();
        if (!m_ns.isEmpty())
            removeNetNamespace(m_ns);
    }

    void thePanelShowsKorvanesSpeedAsTrafficComesAndGoes()
    {
        QVERIFY(startKorvane());
        QTRY_VERIFY_WITH_TIMEOUT(panelItem().has_value(), 30000);
        // The link is quiet but not silent (IPv6's neighbour messages): under 1 KB/s either way.
        const auto quiet = [](const QString& text) { return text.startsWith(u"↓ 0") && text.contains(u"↑ 0"); };
        QTRY_VERIFY_WITH_TIMEOUT(showsQuietKorvaneText(quiet), 5000);

        // Traffic the meter counts: link-local datagrams to the namespace's end of the pair.
        QUdpSocket sender;
        const QHostAddress inside(QStringLiteral("fe80::2%") + m_peer);
        const QByteArray datagram(1200, 'k');
        QString seen;
        bool followed = false;
        for (QDeadlineTimer deadline(15000); !followed && !deadline.hasExpired();) {
            for (int i = 0; i < 40; ++i) {
                sender.writeDatagram(datagram, inside, 9);
                QTest::qWait(5);
            }
            seen = panelText();
            followed = !quiet(seen) && seen.startsWith(u'↓') && publishedLately(seen);
        }
        QVERIFY2(followed, qPrintable(seen));
        shoot(QStringLiteral("plasma-panel-light"));

        // Quiet again within a tick or two, the panel still showing Korvane's text.
        QTRY_VERIFY_WITH_TIMEOUT(showsQuietKorvaneText(quiet), 5000);
    }

    void thePopupShowsTodayAndTheBudgetAndOpensKorvane()
    {
        QVERIFY(m_korvane.state() == QProcess::Running || startKorvane());
        QTRY_VERIFY_WITH_TIMEOUT(panelItem().has_value(), 30000);
        QVERIFY(atspi::press(m_a11y, *panelItem()));
        shoot(QStringLiteral("plasma-popup-light"));
        const Node shell = this->shell();
        const auto shown = [&](const QString& name) { return atspi::findNamed(m_a11y, shell, name).has_value(); };
        // The seeded day: the mobile side as it was; the other side has the traffic on top.
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("Mobile: ↓ 70 B  ↑ 7 B")), 10000);
        QVERIFY(atspi::findNode(m_a11y, shell, [](const QString& name) { return name.startsWith(u"Wi‑Fi & Ethernet: ↓ "); }));
        QVERIFY2(atspi::findNode(m_a11y, shell,
                                 [](const QString& name) { return name.startsWith(u"Budget: ") && name.contains(u" of 977 KB ("); }),
                 qPrintable(atspi::namesShown(m_a11y, shell).join(u'|')));

        QCOMPARE(primaryStatus().value(QStringLiteral("windowShown")).toBool(), false);
        if (qEnvironmentVariableIsSet("KORVANE_SHOTS")) {
            useColourScheme(QStringLiteral("BreezeDark"));
            shoot(QStringLiteral("plasma-popup-dark"));
        }
        const std::optional<Node> open = atspi::findNamed(m_a11y, shell, QStringLiteral("Open Korvane"));
        QVERIFY(open);
        QVERIFY(atspi::press(m_a11y, *open));
        QTRY_VERIFY_WITH_TIMEOUT(primaryStatus().value(QStringLiteral("windowShown")).toBool(), 10000);
    }

    void withKorvaneStoppedTheWidgetSaysSoAndStartsItWhenAsked()
    {
        if (m_korvane.state() != QProcess::NotRunning)
            stopKorvane(m_korvane);
        QTRY_VERIFY_WITH_TIMEOUT(!m_sessionBus.interface()->isServiceRegistered(kName), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(panelText().isEmpty(), 5000);
        QVERIFY2(panelDescription().contains(u"Korvane is not running"), qPrintable(panelDescription()));
        // Only looking never starts it.
        QTest::qWait(2500);
        QVERIFY(!m_sessionBus.interface()->isServiceRegistered(kName));

        const Node shell = this->shell();
        std::optional<Node> start;
        if (!(start = atspi::findNamed(m_a11y, shell, QStringLiteral("Start Korvane"))))
            QVERIFY(atspi::press(m_a11y, *panelItem())); // the popup, if it closed
        QTRY_VERIFY_WITH_TIMEOUT((start = atspi::findNamed(m_a11y, shell, QStringLiteral("Start Korvane"))).has_value(), 10000);
        QVERIFY(atspi::press(m_a11y, *start));
        QTRY_VERIFY_WITH_TIMEOUT(m_sessionBus.interface()->isServiceRegistered(kName), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(primaryStatus().value(QStringLiteral("running")).toBool(), 10000);
        QCOMPARE(primaryStatus().value(QStringLiteral("windowShown")).toBool(), false); // hidden, as at login
        QTRY_COMPARE_WITH_TIMEOUT(panelText(), speedText(m_sessionBus), 5000);
        QVERIFY(!panelText().isEmpty());
    }

private:
    Node shell() const { return atspi::application(m_a11y, QStringLiteral("plasmashell")); }

    /// The widget in the panel: the panel's button for it, named by its tooltip, that opens its popup.
    std::optional<Node> panelItem() const
    {
        return atspi::findNodeWhere(m_a11y, shell(), [this](const Node& node) {
            return atspi::nameOf(m_a11y, node) == u"Korvane" && atspi::roleOf(m_a11y, node) == u"push button";
        });
    }

    /// What the panel's button says it opens: the tooltip's text.
    QString panelDescription() const
    {
        const std::optional<Node> item = panelItem();
        return item ? atspi::descriptionOf(m_a11y, *item) : QString();
    }

    /// The speed text the panel shows (a label; the popup's heading is a heading); "" while it
    /// shows none.
    /// Whether `shown` is one of the last speed texts Korvane published. The widget reads
    /// Korvane once a second, apart from the meter's tick, so what the panel shows may be the
    /// tick before the one the bus holds now.
    bool publishedLately(const QString& shown)
    {
        const QString now = speedText(m_sessionBus);
        if (m_published.isEmpty() || m_published.last() != now)
            m_published.append(now);
        while (m_published.size() > 4) // the texts of the last four changes
            m_published.removeFirst();
        return m_published.contains(shown);
    }

    /// The panel quiet, with Korvane's own text (one read of the panel for both).
    template <typename Quiet>
    bool showsQuietKorvaneText(const Quiet& quiet)
    {
        const QString shown = panelText();
        return publishedLately(shown) && quiet(shown);
    }

    QString panelText() const
    {
        QString text;
        atspi::findNodeWhere(m_a11y, shell(), [&](const Node& node) {
            const QString name = atspi::nameOf(m_a11y, node);
            if ((name.startsWith(u'↓') || name.startsWith(u'↑')) && atspi::roleOf(m_a11y, node) == u"label")
                text = name;
            return !text.isEmpty();
        });
        return text;
    }

    bool startKorvane()
    {
        endWithTheTest(m_korvane);
        m_korvane.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_korvane.start(QStringLiteral("nsenter"), insideNamespace(m_ns, QStringLiteral(KORVANE_BINARY), {QStringLiteral("--hidden")}));
        if (!m_korvane.waitForStarted())
            return false;
        for (QDeadlineTimer deadline(15000); !deadline.hasExpired() && m_korvane.state() == QProcess::Running;) {
            if (primaryStatus().value(QStringLiteral("running")).toBool() && !speedText(m_sessionBus).isEmpty())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    /// Ends the Korvane the bus started.
    void stopActivated()
    {
        const QDBusReply<uint> pid = m_sessionBus.interface()->servicePid(kName);
        if (!pid.isValid())
            return;
        ::kill(pid_t(pid.value()), SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(!m_sessionBus.interface()->isServiceRegistered(kName), 10000);
    }

    bool startShell()
    {
        const QString home = m_home.filePath(QStringLiteral("home"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        // The widget and Korvane's icon as the build made them, before the system's.
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral(KORVANE_BUILT_SHARE ":/usr/local/share:/usr/share"));
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        environment.insert(QStringLiteral("KDE_FULL_SESSION"), QStringLiteral("true"));
        environment.insert(QStringLiteral("DISPLAY"), m_display.name());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus->address());
        if (!QDir().mkpath(home))
            return false;
        m_shellEnvironment = environment;
        for (QProcess* process : {&m_activities, &m_shell}) {
            endWithTheTest(*process);
            process->setProcessEnvironment(environment);
            // Plasma is talkative: its messages only when the test fails to start it.
            process->setProcessChannelMode(QProcess::MergedChannels);
        }
        // The shell does not start without the activity manager.
        m_activities.start(m_activityManager, {});
        if (!waitForName(QStringLiteral("org.kde.ActivityManager"), m_activities))
            return false;
        m_shell.start(m_shellProgram, {QStringLiteral("--no-respawn")});
        return waitForName(QStringLiteral("org.kde.plasmashell"), m_shell);
    }

    bool waitForName(const QString& name, QProcess& process)
    {
        for (QDeadlineTimer deadline(30000); !deadline.hasExpired(); QThread::msleep(100)) {
            if (m_sessionBus.interface()->isServiceRegistered(name))
                return true;
            if (process.state() == QProcess::NotRunning)
                break;
        }
        qWarning().noquote() << name << "did not appear:" << QString::fromUtf8(process.readAll().right(4000));
        return false;
    }

    /// With KORVANE_SHOTS=<folder> (and ImageMagick's import), a picture of the screen there, to
    /// look at the widget as a user would; nothing otherwise.
    void shoot(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("KORVANE_SHOTS");
        const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
        if (folder.isEmpty() || import.isEmpty())
            return;
        QTest::qWait(1500); // the shell's animations settle
        QProcess::execute(import, {QStringLiteral("-display"), m_display.name(), QStringLiteral("-window"), QStringLiteral("root"),
                                   folder + u'/' + name + QStringLiteral(".png")});
    }

    /// The shell's colours as a user sets them (a colour scheme applied to the running session).
    void useColourScheme(const QString& scheme) const
    {
        QProcess apply;
        apply.setProcessEnvironment(m_shellEnvironment);
        apply.start(QStringLiteral("plasma-apply-colorscheme"), {scheme});
        apply.waitForFinished(20000);
    }

    /// What a script of the shell prints (its scripting interface, as a desktop's set-up uses).
    QString shellScript(const QString& script) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                                                           QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
        call << script;
        const QDBusReply<QString> reply = m_sessionBus.call(call, QDBus::Block, 10000);
        return reply.isValid() ? reply.value().trimmed() : QStringLiteral("error: ") + reply.error().message();
    }

    /// Adds the widget to the panel of the shell's first layout (made at its first start).
    bool addWidgetToPanel() const
    {
        QString panels;
        for (QDeadlineTimer deadline(20000); !deadline.hasExpired(); QTest::qWait(200)) {
            if ((panels = shellScript(QStringLiteral("print(panels().length)"))).toInt() > 0)
                break;
        }
        if (panels.toInt() < 1) {
            qWarning().noquote() << "the shell made no panel:" << panels;
            return false;
        }
        const QString added = shellScript(QStringLiteral("var widget = panels()[0].addWidget('%1'); print(widget.type)").arg(kWidget));
        if (added != kWidget) {
            qWarning().noquote() << "the widget was not added:" << added;
            return false;
        }
        return true;
    }

    QTemporaryDir m_home;
    OwnRuntimeFolder m_runtime;
    std::unique_ptr<TempDataHome> m_data;
    std::unique_ptr<PrivateBus> m_bus;
    QDBusConnection m_sessionBus{QStringLiteral("none")};
    QDBusConnection m_a11y{QStringLiteral("none")};
    QString m_ns;
    QString m_peer;
    QString m_shellProgram;
    QString m_activityManager;
    VirtualDisplay m_display;
    QProcessEnvironment m_shellEnvironment;
    QStringList m_published; // Korvane's last speed texts, newest last
    QProcess m_activities;
    QProcess m_shell;
    QProcess m_korvane;
};

QTEST_GUILESS_MAIN(TestPlasmaWidget)
#include "tst_plasma_widget.moc"
