// Korvane in GNOME's top bar, against a real GNOME Shell: headless, on buses of the test's own
// (a session bus, and a system bus whose logind python-dbusmock plays, without which the shell
// does not start). Korvane starts hidden with no tray; the Settings page's offer, pressed as a
// screen reader presses it (AT-SPI), turns the AppIndicator extension on through the shell's own
// interface; the top bar then holds Korvane's label, the same as its speed text, and the label
// keeps one width (within 2 px) for every figure, measured in the shell. Skips where GNOME Shell
// or the extension is not installed.

#include "app/sni/steady_label.h"
#include "support/atspi.h"
#include "support/korvane_process.h"
#include "support/private_bus.h"
#include "support/temp_data_home.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

/// The AppIndicator extension's ids: Debian's and Ubuntu's package, and GNOME's extensions site.
const QStringList kExtensions{QStringLiteral("ubuntu-appindicators@ubuntu.com"),
                              QStringLiteral("appindicatorsupport@rgcjonas.gmail.com")};

using atspi::Node;

/// A share folder like /usr/share without `hidden` (a path below it): what a system without
/// that package would show the shell.
bool maskedShare(const QString& target, const QString& from, const QStringList& hidden)
{
    if (!QDir().mkpath(target))
        return false;
    for (const QString& entry : QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        const QString source = from + u'/' + entry;
        const auto below = [&](const QString& path) { return path.startsWith(source + u'/'); };
        if (hidden.contains(source))
            continue;
        if (std::any_of(hidden.begin(), hidden.end(), below)) {
            if (!maskedShare(target + u'/' + entry, source, hidden))
                return false;
        } else if (!QFile::link(source, target + u'/' + entry)) {
            return false;
        }
    }
    return true;
}

} // namespace

class TestGnomeTopBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_shellProgram = QStandardPaths::findExecutable(QStringLiteral("gnome-shell"));
        const bool extension = std::any_of(kExtensions.begin(), kExtensions.end(), [](const QString& id) {
            return QFile::exists(QStringLiteral("/usr/share/gnome-shell/extensions/") + id);
        });
        if (m_shellProgram.isEmpty() || !extension)
            QSKIP("needs gnome-shell and gnome-shell-extension-appindicator");
        QVERIFY2(m_system.error().isEmpty() && m_session.error().isEmpty(), qPrintable(m_system.error() + m_session.error()));
        m_systemBus = QDBusConnection::connectToBus(m_system.address(), QStringLiteral("system"));
        const QString logind = m_system.startService(
            QStringLiteral("/usr/bin/python3"), {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"), QStringLiteral("logind")},
            QStringLiteral("org.freedesktop.login1"), m_systemBus);
        QVERIFY2(logind.isEmpty(), qPrintable(logind));
        m_sessionBus = QDBusConnection::connectToBus(m_session.address(), QStringLiteral("session"));
        QVERIFY(m_sessionBus.isConnected());

        // The shell and Korvane share a runtime folder (the Wayland socket) and a home of the test's.
        QVERIFY(m_home.isValid());
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("runtime"))));
        QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_display = QStringLiteral("korvane-test-%1").arg(QCoreApplication::applicationPid());
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("HOME"), m_home.path());
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_session.address());
        m_environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_system.address());
        m_environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        m_environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        m_environment.remove(QStringLiteral("DISPLAY"));
        m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QVERIFY(startShell(m_environment));
    }

    // A check that failed halfway leaves no Korvane for the next test to find.
    void cleanup()
    {
        if (m_korvane.state() != QProcess::NotRunning)
            stopKorvane(m_korvane);
    }

    void cleanupTestCase()
    {
        if (m_korvane.state() != QProcess::NotRunning)
            stopKorvane(m_korvane);
        stopShell();
    }

    void theOfferPutsTheSpeedInTheTopBarWithASteadyWidth()
    {
        TempDataHome data; // Korvane's own files
        QVERIFY(startKorvaneOnSettings(data));
        QVERIFY(!topBarItemPresent()); // stock GNOME: no tray, nothing in the top bar

        // The Settings page's offer, pressed as a screen reader presses it.
        const QDBusConnection a11y = atspi::busOf(m_sessionBus);
        QVERIFY(a11y.isConnected());
        std::optional<Node> button;
        QTRY_VERIFY_WITH_TIMEOUT(!atspi::application(a11y, QStringLiteral("korvane")).service.isEmpty(), 20000);
        const Node app = atspi::application(a11y, QStringLiteral("korvane"));
        QTRY_VERIFY_WITH_TIMEOUT((button = atspi::findNamed(a11y, app, QStringLiteral("Show the speed in the top bar"))).has_value(), 20000);
        QVERIFY(atspi::press(a11y, *button));

        // Korvane's label in the top bar, as its speed text, within a tick of it.
        QTRY_VERIFY_WITH_TIMEOUT(topBarItemPresent(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!topBarLabel().isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(withoutFill(topBarLabel()), speedText(), 3000);

        // One width from 0 B/s to 999 MB/s, in the shell's own font.
        const QString fontName = gnomeFontName();
        const std::optional<QFont> font = SteadyLabel::gnomeTopBarFont(fontName, 1.0);
        QVERIFY2(font, qPrintable(fontName));
        const SteadyLabel steady(*font);
        QList<int> widths;
        QStringList shown;
        for (const double speed : {0.0, 5.0, 999.0, 1'000.0, 1'500.0, 12'345.0, 99'999.0, 123'456.0, 1.1e6, 9.9e6, 55e6, 999e6,
                                   1.2e9}) {
            const TrayReading reading{IconMode::total, false, speed, speed / 3};
            const QString label = steady.label(reading);
            shown << withoutFill(label);
            widths << shellWidthOf(label);
        }
        const auto [narrowest, widest] = std::minmax_element(widths.begin(), widths.end());
        qInfo().noquote() << "label widths in the top bar (px):" << widths << "for" << shown.join(QStringLiteral(" | "));
        QVERIFY2(*widest - *narrowest <= 2, qPrintable(QStringLiteral("%1 px wide for %2").arg(
                                                QString::fromLatin1(QJsonDocument::fromVariant(QVariant::fromValue(widths)).toJson(QJsonDocument::Compact)),
                                                shown.join(QStringLiteral(" | ")))));
        // The label of now is that wide too.
        QVERIFY(std::abs(shellWidthOf(topBarLabel()) - *narrowest) <= 2);
        stopKorvane(m_korvane);
    }

    void withoutTheExtensionTheNoticeNamesThePackage()
    {
        // The same shell on a system without the extension's package: its folder is not there.
        stopShell();
        QTemporaryDir share;
        QStringList hidden;
        for (const QString& id : kExtensions)
            hidden << QStringLiteral("/usr/share/gnome-shell/extensions/") + id;
        QVERIFY(maskedShare(share.filePath(QStringLiteral("share")), QStringLiteral("/usr/share"), hidden));
        QProcessEnvironment without = m_environment;
        without.insert(QStringLiteral("XDG_DATA_DIRS"), share.filePath(QStringLiteral("share")));
        QVERIFY(startShell(without));

        TempDataHome data;
        QVERIFY(startKorvaneOnSettings(data));
        const QDBusConnection a11y = atspi::busOf(m_sessionBus);
        QTRY_VERIFY_WITH_TIMEOUT(!atspi::application(a11y, QStringLiteral("korvane")).service.isEmpty(), 20000);
        const Node app = atspi::application(a11y, QStringLiteral("korvane"));
        const auto namesPackage = [](const QString& text) {
            return text.contains(QStringLiteral("install the package gnome-shell-extension-appindicator"));
        };
        for (QDeadlineTimer deadline(10000); !atspi::findNode(a11y, app, namesPackage) && !deadline.hasExpired();)
            QTest::qWait(200);
        QVERIFY2(atspi::findNode(a11y, app, namesPackage), qPrintable(atspi::namesShown(a11y, app).join(u'|')));
        QVERIFY(!atspi::findNamed(a11y, app, QStringLiteral("Show the speed in the top bar")));
        stopKorvane(m_korvane);
    }

private:
    bool startShell(const QProcessEnvironment& environment)
    {
        endWithTheTest(m_shell);
        m_shell.setProcessEnvironment(environment);
        m_shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_shell.setStandardOutputFile(QProcess::nullDevice());
        m_shell.start(m_shellProgram, {QStringLiteral("--headless"), QStringLiteral("--unsafe-mode"), QStringLiteral("--virtual-monitor"),
                                       QStringLiteral("1280x800"), QStringLiteral("--wayland"), QStringLiteral("--no-x11"),
                                       QStringLiteral("--wayland-display=") + m_display});
        if (!m_shell.waitForStarted())
            return false;
        for (QDeadlineTimer deadline(60000); !deadline.hasExpired(); QTest::qWait(200)) {
            if (eval(QStringLiteral("'up'")) == u"\"up\"")
                return true;
            if (m_shell.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }

    void stopShell()
    {
        if (m_shell.state() == QProcess::NotRunning)
            return;
        m_shell.terminate();
        if (!m_shell.waitForFinished(10000))
            m_shell.kill();
        m_shell.waitForFinished(2000);
    }

    /// Korvane started hidden in the shell's session, its window then shown on the Settings page.
    bool startKorvaneOnSettings(const TempDataHome& data)
    {
        QProcessEnvironment korvane = m_environment;
        korvane.insert(QStringLiteral("XDG_DATA_HOME"), data.base());
        korvane.insert(QStringLiteral("WAYLAND_DISPLAY"), m_display);
        korvane.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        korvane.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        korvane.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        // In the sanitized run: whole stacks, so that a leak Qt keeps on Wayland and with
        // accessibility on is told by its frames (tests/sanitizer/lsan.supp).
        if (korvane.contains(QStringLiteral("ASAN_OPTIONS")))
            korvane.insert(QStringLiteral("ASAN_OPTIONS"), korvane.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":fast_unwind_on_malloc=0"));
        endWithTheTest(m_korvane);
        m_korvane.setProcessEnvironment(korvane);
        m_korvane.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_korvane.start(QStringLiteral(KORVANE_BINARY), {QStringLiteral("--hidden")});
        if (!m_korvane.waitForStarted())
            return false;
        for (QDeadlineTimer deadline(20000); speedText().isEmpty(); QTest::qWait(100)) {
            if (deadline.hasExpired())
                return false;
        }
        QDBusMessage show = QDBusMessage::createMethodCall(QStringLiteral("com.brelvik.Korvane"), QStringLiteral("/com/brelvik/Korvane"),
                                                           QStringLiteral("com.brelvik.Korvane1"), QStringLiteral("ShowPage"));
        show << QStringLiteral("settings");
        return m_sessionBus.call(show).type() == QDBusMessage::ReplyMessage;
    }

    /// Runs JavaScript in the shell; its answer as JSON text, or "" when it failed.
    QString eval(const QString& script) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                                                           QStringLiteral("org.gnome.Shell"), QStringLiteral("Eval"));
        call << script;
        call.setAutoStartService(false);
        const QDBusMessage reply = m_sessionBus.call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || !reply.arguments().value(0).toBool())
            return {};
        return reply.arguments().value(1).toString();
    }

    bool topBarItemPresent() const
    {
        return eval(QStringLiteral("Object.keys(Main.panel.statusArea).some(k => k.startsWith('appindicator-'))")) == u"true";
    }

    /// The label the AppIndicator extension shows beside Korvane's icon.
    static QString labelActor()
    {
        return QStringLiteral("Object.entries(Main.panel.statusArea).find(([k]) => k.startsWith('appindicator-'))[1]"
                              ".get_children()[0].get_children().find(c => c.get_children().length && c.get_children()[0].text !== undefined)"
                              ".get_children()[0]");
    }

    QString topBarLabel() const
    {
        const QString json = eval(labelActor() + QStringLiteral(".text"));
        return QJsonDocument::fromJson("[" + json.toUtf8() + "]").array().at(0).toString();
    }

    /// The width the top bar's label takes for `text`, in pixels.
    int shellWidthOf(const QString& text) const
    {
        const QString quoted = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
        const QString script = QStringLiteral("(() => { const l = ") + labelActor() +
                               QStringLiteral("; const old = l.text; l.text = ") + quoted +
                               QStringLiteral("; const w = l.get_preferred_width(-1)[1]; l.text = old; return w; })()");
        return eval(script).toInt();
    }

    QString speedText() const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("com.brelvik.Korvane"), QStringLiteral("/com/brelvik/Korvane"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("com.brelvik.Korvane1") << QStringLiteral("SpeedText");
        get.setAutoStartService(false);
        return m_sessionBus.call(get, QDBus::Block, 2000).arguments().value(0).value<QDBusVariant>().variant().toString();
    }

    /// The label without the spaces that keep its width.
    static QString withoutFill(QString label)
    {
        static const QRegularExpression fill(QStringLiteral("[\\x{2007}-\\x{200A}]"));
        return label.remove(fill);
    }

    QString gnomeFontName() const
    {
        QProcess gsettings;
        gsettings.setProcessEnvironment(m_environment);
        gsettings.start(QStringLiteral("gsettings"), {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("font-name")});
        gsettings.waitForFinished(5000);
        return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed().remove(u'\'');
    }

    PrivateBus m_system;
    PrivateBus m_session;
    QDBusConnection m_systemBus{QStringLiteral("none")};
    QDBusConnection m_sessionBus{QStringLiteral("none")};
    QTemporaryDir m_home;
    QString m_shellProgram;
    QString m_display;
    QProcessEnvironment m_environment;
    QProcess m_shell;
    QProcess m_korvane;
};

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // fonts, for the label's fill
    OwnRuntimeFolder runtime; // before the test's buses start
    TestGnomeTopBar test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_gnome_top_bar.moc"
