#pragma once

// Korvane's real window on Xvfb, with the accessibility bus of a session bus of the test's own:
// what a screen reader finds there, and the keyboard and the window manager's part in it.

#include "support/atspi.h"
#include "support/korvane_process.h"
#include "support/private_bus.h"
#include "support/virtual_display.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <optional>

/// One node on screen as a screen reader reads it.
struct SeenNode {
    QString role;
    QString name;
    QString description;
    bool enabled = true;
};

/// What the window holds, depth first (the order a screen reader reads it in): what is visible,
/// not what a hidden page or a closed popup holds. A page's view lists only what it shows, so a
/// test that reads a whole page makes the window as tall as the page.
inline void walkShown(const QDBusConnection& a11y, const atspi::Node& node, QList<SeenNode>& seen, int depth = 0)
{
    if (depth > 60)
        return;
    for (const atspi::Node& child : atspi::childrenOf(a11y, node)) {
        if (!atspi::visible(a11y, child))
            continue;
        constexpr int kSensitive = 24; // ATSPI_STATE_SENSITIVE: a disabled control is not
        seen.append({atspi::roleOf(a11y, child), atspi::nameOf(a11y, child), atspi::descriptionOf(a11y, child),
                     atspi::hasState(a11y, child, kSensitive)});
        walkShown(a11y, child, seen, depth + 1);
    }
}

inline QString describe(const QList<SeenNode>& seen)
{
    QStringList lines;
    for (const SeenNode& node : seen)
        lines << QStringLiteral("%1 \"%2\" %3").arg(node.role, node.name, node.description);
    return lines.join(u'\n');
}

/// The pages as ShowPage names them, in the navigation's order.
inline const QStringList kPages{QStringLiteral("live"), QStringLiteral("speedtest"), QStringLiteral("usage"),
                                QStringLiteral("history"), QStringLiteral("settings")};

/// The navigation's names of the pages at a window's width: in full beside a sidebar or rail,
/// short in the narrow window's bottom bar.
inline QStringList navigationNames(int width)
{
    return width >= 900 ? QStringList{QStringLiteral("Live Meter"), QStringLiteral("Speed Test"), QStringLiteral("Data Usage"),
                                      QStringLiteral("History"), QStringLiteral("Settings")}
                        : QStringList{QStringLiteral("Live"), QStringLiteral("Test"), QStringLiteral("Usage"),
                                      QStringLiteral("History"), QStringLiteral("Settings")};
}

/// Korvane started hidden on a display and a session bus of the test's own, read over AT-SPI.
/// Make it in initTestCase (it sets the process's XDG_RUNTIME_DIR and session bus address).
class WindowOnDisplay
{
public:
    WindowOnDisplay()
    {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent");
        m_bus = std::make_unique<PrivateBus>();
        m_bus->useAsSessionBus();
        m_sessionBus = QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("session"));
    }
    ~WindowOnDisplay() { stop(); }

    /// Whether the machine has what it takes: Xvfb for the display, xdotool for the keyboard and
    /// the window's size.
    static bool canRun()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
    }

    /// Why it cannot run, or "" when it can.
    QString error() const { return m_bus->error(); }
    bool startDisplay() { return m_display.start(); }

    /// Starts Korvane hidden with `arguments` and the environment's `extra` settings, and waits
    /// until it owns its name and its window's tree is on the accessibility bus.
    bool start(const QStringList& arguments = {}, const QProcessEnvironment& extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display.name());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":fast_unwind_on_malloc=0"));
        environment.insert(extra);
        endWithTheTest(m_korvane);
        m_korvane.setProcessEnvironment(environment);
        m_korvane.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_korvane.start(QStringLiteral(KORVANE_BINARY), QStringList{QStringLiteral("--hidden")} + arguments);
        if (!m_korvane.waitForStarted())
            return false;
        bool running = false;
        // Running once this process owns Korvane's name (not one that is still ending).
        for (QDeadlineTimer deadline(30000); !deadline.hasExpired() && m_korvane.state() == QProcess::Running; QTest::qWait(100)) {
            const QDBusReply<uint> owner = m_sessionBus.interface()->servicePid(QStringLiteral("com.brelvik.Korvane"));
            if (owner.isValid() && qint64(owner.value()) == m_korvane.processId() &&
                primaryStatus().value(QStringLiteral("running")).toBool()) {
                running = showPage(QStringLiteral("live"));
                break;
            }
        }
        if (!running)
            return false;
        if (!m_a11y.isConnected())
            m_a11y = atspi::busOf(m_sessionBus);
        for (QDeadlineTimer deadline(20000); !deadline.hasExpired(); QTest::qWait(100)) {
            if (application().isValid())
                return true;
        }
        return false;
    }

    /// Ends Korvane as the session does, and waits until its name is free again.
    void stop()
    {
        if (m_korvane.state() == QProcess::NotRunning)
            return;
        stopKorvane(m_korvane);
        for (QDeadlineTimer deadline(10000);
             !deadline.hasExpired() && m_sessionBus.interface()->isServiceRegistered(QStringLiteral("com.brelvik.Korvane"));)
            QTest::qWait(100);
    }

    bool showPage(const QString& page)
    {
        QDBusMessage show = QDBusMessage::createMethodCall(QStringLiteral("com.brelvik.Korvane"), QStringLiteral("/com/brelvik/Korvane"),
                                                           QStringLiteral("com.brelvik.Korvane1"), QStringLiteral("ShowPage"));
        show << page;
        return m_sessionBus.call(show).type() == QDBusMessage::ReplyMessage;
    }

    /// Resizes Korvane's window as a window manager would (there is none on Xvfb).
    bool resize(int width, int height)
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral("korvane"),
                        QStringLiteral("windowsize"), QString::number(width), QString::number(height)});
    }

    /// A key pressed on the keyboard, into the window that has the focus.
    bool pressKey(const QString& key) { return xdotool({QStringLiteral("key"), key}); }

    bool xdotool(const QStringList& arguments)
    {
        QProcess xdotool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display.name());
        xdotool.setProcessEnvironment(environment);
        xdotool.start(QStringLiteral("xdotool"), arguments);
        return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
    }

    /// What the window shows now, in reading order.
    QList<SeenNode> shown() const
    {
        QList<SeenNode> seen;
        walkShown(m_a11y, application(), seen);
        return seen;
    }

    atspi::Node application() const { return atspi::application(m_a11y, QStringLiteral("korvane")); }
    const QDBusConnection& a11y() const { return m_a11y; }
    const QDBusConnection& sessionBus() const { return m_sessionBus; }
    const VirtualDisplay& display() const { return m_display; }

private:
    OwnRuntimeFolder m_runtime;
    std::unique_ptr<PrivateBus> m_bus;
    QDBusConnection m_sessionBus{QStringLiteral("none")};
    QDBusConnection m_a11y{QStringLiteral("none")};
    VirtualDisplay m_display;
    QProcess m_korvane;
};
