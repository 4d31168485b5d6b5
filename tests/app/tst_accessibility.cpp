// Korvane's window as a screen reader finds it: the real window on Xvfb, with the accessibility
// bus of a session bus of the test's own, walked over AT-SPI on every page, wide and narrow. Each
// node a user can act on has a role a screen reader knows and a name; the navigation is there;
// the figures a page shows are there as text.

#include "support/temp_data_home.h"
#include "support/test_http_server.h"
#include "support/window_on_display.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QJsonDocument>
#include <QSemaphore>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

using atspi::Node;

/// The roles of nodes a user acts on, as AT-SPI names them.
const QStringList kActionable{QStringLiteral("push button"), QStringLiteral("toggle button"), QStringLiteral("check box"),
                              QStringLiteral("radio button"), QStringLiteral("slider"), QStringLiteral("text"),
                              QStringLiteral("entry"), QStringLiteral("password text"), QStringLiteral("spin button"),
                              QStringLiteral("list item"), QStringLiteral("page tab"), QStringLiteral("menu item"),
                              QStringLiteral("combo box"), QStringLiteral("link"), QStringLiteral("switch")};

/// The speed-test service on loopback, in a thread of its own: the test's calls over the
/// accessibility bus block this thread while a test runs.
class SpeedTestServerThread : public QThread
{
public:
    ~SpeedTestServerThread() override
    {
        quit();
        wait();
    }
    /// Starts it; its port, or 0 when it did not listen.
    quint16 begin()
    {
        start();
        m_ready.acquire();
        return m_port;
    }

protected:
    void run() override
    {
        TestHttpServer server;
        server.serveSpeedTest();
        m_port = server.serverPort();
        m_ready.release();
        exec();
    }

private:
    QSemaphore m_ready;
    quint16 m_port = 0;
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!WindowOnDisplay::canRun())
            QSKIP("needs Xvfb and xdotool");
        m_data = std::make_unique<TempDataHome>();
        // Short tests, so that one runs through its phases while the page is read.
        m_data->write(QStringLiteral("preferences.json"), R"({"testSeconds":5})");
        m_serverPort = m_server.begin();
        QVERIFY(m_serverPort != 0);
        m_window = std::make_unique<WindowOnDisplay>();
        QVERIFY2(m_window->error().isEmpty(), qPrintable(m_window->error()));
        QVERIFY(m_window->startDisplay());
        QVERIFY(startKorvane());
    }

    void cleanupTestCase() { m_window.reset(); }

    void everyControlHasARoleAndAName_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("expected"); // "role|name" a node on the page starts with
        const QList<std::pair<const char*, QStringList>> pages{
            {"live",
             {"graphic|Live speed over the last 60 seconds. Now: download ", "label|Download", "label|Upload"}},
            {"speedtest", {"push button|Start speed test", "progress bar|Speed test progress"}},
            {"usage", {"radio button|Week", "radio button|Month", "radio button|Chart", "radio button|Table", "push button|Export…"}},
            {"history", {"label|No tests yet"}},
            {"settings", {"radio button|System", "radio button|Dark", "push button|Orange accent", "check box|Start at login"}},
        };
        for (const auto& [page, expected] : pages) {
            QTest::addRow("%s wide", page) << QString::fromLatin1(page) << 1100 << 760 << expected;
            QTest::addRow("%s narrow", page) << QString::fromLatin1(page) << 420 << 760 << expected;
        }
        // Every section of Settings at once: a window as tall as the page (the tree holds only
        // what the page's view shows).
        for (const int width : {1100, 420}) {
            QTest::addRow("settings %d, every section", width)
                << QStringLiteral("settings") << width << 6000
                << QStringList{"check box|Start at login", "check box|Serve metrics", "push button|Check now", "link|Brelvik website",
                               "list item|Reset data usage stats"};
        }
    }

    void everyControlHasARoleAndAName()
    {
        QFETCH(QString, page);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QStringList, expected);
        checkPage(page, width, expected, true, height);
    }

    // A speed test while it runs and when it is done: what stops it, its progress, its figures.
    void aSpeedTestIsReadWhileItRunsAndWhenDone()
    {
        QVERIFY(m_window->resize(1100, 760));
        QDBusMessage run = QDBusMessage::createMethodCall(QStringLiteral("com.brelvik.Korvane"), QStringLiteral("/com/brelvik/Korvane"),
                                                          QStringLiteral("com.brelvik.Korvane1"), QStringLiteral("RunSpeedTest"));
        QCOMPARE(m_window->sessionBus().call(run).type(), QDBusMessage::ReplyMessage);
        const Node app = m_window->application();
        QTRY_VERIFY_WITH_TIMEOUT(atspi::findNamed(m_window->a11y(), app, QStringLiteral("Cancel")).has_value(), 10000);
        checkPage(QStringLiteral("speedtest"), 1100, {QStringLiteral("push button|Cancel"), QStringLiteral("progress bar|Speed test progress")},
                  /*show=*/false);
        QTRY_VERIFY_WITH_TIMEOUT(atspi::findNamed(m_window->a11y(), app, QStringLiteral("Test again")).has_value(), 60000);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // The result said as it comes: a notification that shows for a moment (Qt 6.8 and later
        // announce it instead, through the bus's announcement event).
        QVERIFY(atspi::findNode(m_window->a11y(), app, [](const QString& name) { return name.startsWith(u"Speed test complete: download "); }));
#endif
        for (const int width : {1100, 420}) {
            QVERIFY(m_window->resize(width, 760));
            checkPage(QStringLiteral("speedtest"), width,
                      {QStringLiteral("push button|Test again"), QStringLiteral("label|COMPLETE"), QStringLiteral("label|Ping: "),
                       QStringLiteral("label|Up: ")},
                      /*show=*/false);
        }
    }

    // The keyboard alone: Tab reaches every control of the page once, in reading order, and
    // comes round again (no control is passed over, none traps the focus); Shift+Tab goes back.
    void tabReachesEveryControlInOrder_data()
    {
        QTest::addColumn<QString>("page");
        // Disabled now, which Tab rightly passes over: Qt 6.4 tells screen readers they are enabled.
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("live") << QStringLiteral("live") << QStringList{};
        QTest::newRow("speedtest") << QStringLiteral("speedtest") << QStringList{};
        QTest::newRow("usage") << QStringLiteral("usage") << QStringList{"push button|Next"}; // this week has no next
        QTest::newRow("history") << QStringLiteral("history") << QStringList{};
        QTest::newRow("settings") << QStringLiteral("settings") << QStringList{};
    }

    void tabReachesEveryControlInOrder()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, disabled);
        QVERIFY(m_window->resize(1100, 6000)); // the whole page in the tree
        QVERIFY(m_window->showPage(page));
        QTest::qWait(1000);
        const Node app = m_window->application();
        const QList<SeenNode> seen = m_window->shown();
        QStringList controls; // in reading order
        for (const SeenNode& node : seen) {
            // The controls, and what is reached for its explanation: a named group or text with a hint.
            const bool explains = (node.role == u"panel" || node.role == u"label") && !node.description.isEmpty();
            if ((kActionable.contains(node.role) || explains) && node.enabled && !disabled.contains(node.role + u'|' + node.name))
                controls << node.role + u'|' + node.name;
        }
        QVERIFY(!controls.isEmpty());
        QStringList reached;
        for (int presses = 0; presses < 2 * controls.size() + 4; ++presses) {
            QVERIFY(m_window->pressKey(QStringLiteral("Tab")));
            QTest::qWait(100);
            const QString name = focusedName();
            if (reached.contains(name))
                break; // round once
            reached << name;
        }
        // Round from the first control in reading order: the same controls, in the same order.
        const qsizetype first = reached.indexOf(controls.first());
        QVERIFY2(first >= 0, qPrintable(reached.join(u", ")));
        const QStringList inOrder = reached.mid(first) + reached.mid(0, first);
        QVERIFY2(inOrder == controls, qPrintable(QStringLiteral("reached: ") + inOrder.join(u", ") + QStringLiteral("\ncontrols: ") + controls.join(u", ")));
        // Shift+Tab goes the same way back: from the first reached, the last, and so on round.
        QStringList back;
        for (qsizetype presses = 0; presses < reached.size(); ++presses) {
            QVERIFY(m_window->pressKey(QStringLiteral("shift+Tab")));
            QTest::qWait(100);
            back << focusedName();
        }
        QStringList reversed(reached.crbegin(), reached.crend());
        QVERIFY2(back == reversed, qPrintable(QStringLiteral("back: ") + back.join(u", ")));
    }

    // From the keyboard: a sheet or a dialog takes the focus when it opens, keeps it inside, and
    // Escape gives it back to the row that opened it.
    void aSheetTakesTheFocusAndGivesItBack_data()
    {
        QTest::addColumn<QString>("opener"); // the row that opens it, as "role|name" starts
        QTest::addColumn<QString>("inside"); // what has the focus inside, likewise
        QTest::newRow("choice sheet") << QStringLiteral("list item|Speed unit, ") << QStringLiteral("radio button|");
        QTest::newRow("confirm dialog") << QStringLiteral("list item|Clear speed test history") << QStringLiteral("push button|");
    }

    void aSheetTakesTheFocusAndGivesItBack()
    {
        QFETCH(QString, opener);
        QFETCH(QString, inside);
        QVERIFY(m_window->resize(1100, 6000));
        QVERIFY(m_window->showPage(QStringLiteral("settings")));
        QTest::qWait(1000);
        QString at;
        for (int presses = 0; presses < 80 && !at.startsWith(opener); ++presses) {
            QVERIFY(m_window->pressKey(QStringLiteral("Tab")));
            QTest::qWait(100);
            at = focusedName();
        }
        QVERIFY2(at.startsWith(opener), qPrintable(at));
        QVERIFY(m_window->pressKey(QStringLiteral("space")));
        QTRY_VERIFY_WITH_TIMEOUT(focusedName().startsWith(inside), 5000);
        for (int presses = 0; presses < 4; ++presses) { // round what it holds: the focus stays inside
            QVERIFY(m_window->pressKey(QStringLiteral("Tab")));
            QTest::qWait(100);
            QVERIFY2(focusedName().startsWith(inside), qPrintable(focusedName()));
        }
        QVERIFY(m_window->pressKey(QStringLiteral("Escape")));
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), at, 5000);
    }

    // A sheet and a dialog, opened as a screen reader opens them: their title and every choice.
    void sheetsAndDialogsAreRead()
    {
        QVERIFY(m_window->resize(1100, 760));
        QVERIFY(m_window->showPage(QStringLiteral("settings")));
        const Node app = m_window->application();
        std::optional<Node> tile;
        QTRY_VERIFY_WITH_TIMEOUT(
            (tile = atspi::findNode(m_window->a11y(), app, [](const QString& name) { return name.startsWith(u"Speed unit, "); })).has_value(), 10000);
        QVERIFY(atspi::press(m_window->a11y(), *tile));
        checkPage(QStringLiteral("settings"), 1100, {QStringLiteral("dialog|Speed unit"), QStringLiteral("radio button|KB/s · MB/s")}, false);
        QVERIFY(m_window->pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!atspi::findNamed(m_window->a11y(), app, QStringLiteral("KB/s · MB/s")), 5000);

        std::optional<Node> clear;
        QVERIFY(m_window->resize(1100, 6000)); // the section at the page's end in view
        QTRY_VERIFY_WITH_TIMEOUT((clear = atspi::findNamed(m_window->a11y(), app, QStringLiteral("Clear speed test history"))).has_value(), 10000);
        QVERIFY(atspi::press(m_window->a11y(), *clear));
        checkPage(QStringLiteral("settings"), 1100,
                  {QStringLiteral("dialog|Clear speed test history?"), QStringLiteral("push button|Cancel")}, false);
        const std::optional<Node> cancel = atspi::findNamed(m_window->a11y(), app, QStringLiteral("Cancel"));
        QVERIFY(cancel);
        QVERIFY(atspi::press(m_window->a11y(), *cancel));
        QTRY_VERIFY_WITH_TIMEOUT(!atspi::findNamed(m_window->a11y(), app, QStringLiteral("Cancel")), 5000);
    }

    // With results, the History page holds their tiles and what acts on them.
    void theHistoryOfResultsIsRead_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("wide") << 1100;
        QTest::addRow("narrow") << 420;
    }

    void theHistoryOfResultsIsRead()
    {
        QFETCH(int, width);
        if (!m_withResults) {
            m_window->stop();
            QVERIFY(!m_window->sessionBus().interface()->isServiceRegistered(QStringLiteral("com.brelvik.Korvane")));
            m_data->write(QStringLiteral("speed_tests.json"),
                          R"([{"id":1,"ts":1766000000500,"download":94.3,"upload":20.5,"ping":12.5,"jitter":1.25,"net":"wifi",)"
                          R"("server":"Amsterdam","ip":null,"data_used":1000,"loaded_ping_down":48.5},)"
                          R"({"id":2,"ts":1766100000500,"download":310.2,"upload":41.0,"ping":8.5,"jitter":0.5,"net":"ethernet",)"
                          R"("server":"Oslo","ip":null,"data_used":3000,"loaded_ping_down":20.5}])");
            QVERIFY(startKorvane());
            m_withResults = true;
        }
        checkPage(QStringLiteral("history"), width,
                  {QStringLiteral("push button|Clear history"), QStringLiteral("label|Averages · 2 tests"),
                   QStringLiteral("push button|Ethernet, 18 Dec 2025, download 310.2 Mbps"), QStringLiteral("label|Download: 202.3 Mbps")});
    }

private:
    /// Shows a page at a width and holds what a screen reader finds there against the rules. The
    /// tree is read until it holds (a page builds and lays itself out a while after it is asked
    /// for), or for 20 s.
    void checkPage(const QString& page, int width, const QStringList& expected, bool show = true, int height = 760)
    {
        if (show) {
            QVERIFY(m_window->resize(width, height));
            QVERIFY(m_window->showPage(page));
        }
        QList<SeenNode> seen;
        QStringList faults;
        for (QDeadlineTimer deadline(20000);; QTest::qWait(300)) {
            seen.clear();
            seen = m_window->shown();
            faults = faultsOf(seen, page, width, expected);
            if (faults.isEmpty() || deadline.hasExpired())
                break;
        }
        const auto named = [](const SeenNode& node) { return kActionable.contains(node.role) && !node.name.trimmed().isEmpty(); };
        const auto unnamed = [](const SeenNode& node) { return kActionable.contains(node.role) && node.name.trimmed().isEmpty(); };
        const auto texts = [](const SeenNode& node) { return node.role == u"label" && !node.name.isEmpty(); };
        qInfo().noquote() << page << width << height << "actionable named" << std::count_if(seen.begin(), seen.end(), named)
                          << "unnamed" << std::count_if(seen.begin(), seen.end(), unnamed) << "labels"
                          << std::count_if(seen.begin(), seen.end(), texts) << "nodes" << seen.size();
        if (qEnvironmentVariableIsSet("KORVANE_A11Y_DUMP"))
            qInfo().noquote() << describe(seen);
        if (seen.isEmpty()) {
            const Node registry{QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
            for (const Node& app : atspi::childrenOf(m_window->a11y(), registry))
                faults << QStringLiteral("application %1 at %2 with %3 children")
                              .arg(atspi::nameOf(m_window->a11y(), app), app.service)
                              .arg(atspi::childrenOf(m_window->a11y(), app).size());
            faults << QString::fromUtf8(QJsonDocument(primaryStatus()).toJson(QJsonDocument::Compact));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ") + QStringLiteral("\n") + describe(seen)));
    }

    /// What a screen reader would miss on the page: an unnamed control, a named node without a
    /// role, a page missing from the navigation or marked wrong as the current one, an expected node.
    static QStringList faultsOf(const QList<SeenNode>& seen, const QString& page, int width, const QStringList& expected)
    {
        QStringList faults;
        int unnamed = 0;
        for (const SeenNode& node : seen) {
            if (kActionable.contains(node.role) && node.name.trimmed().isEmpty())
                ++unnamed;
            if ((node.role == u"filler" || node.role == u"unknown") && !node.name.isEmpty())
                faults << QStringLiteral("no role: \"%1\"").arg(node.name);
            if (node.role == u"dialog" && node.name.trimmed().isEmpty())
                faults << QStringLiteral("a dialog without a name");
        }
        if (unnamed > 0)
            faults << QStringLiteral("%1 controls without a name").arg(unnamed);
        const QStringList pageNames = navigationNames(width);
        const auto shownIndex = kPages.indexOf(page);
        for (int index = 0; index < pageNames.size(); ++index) {
            const auto isDestination = [&](const SeenNode& node) { return node.role == u"push button" && node.name == pageNames[index]; };
            const auto destination = std::find_if(seen.begin(), seen.end(), isDestination);
            if (destination == seen.end())
                faults << QStringLiteral("no page \"%1\" in the navigation").arg(pageNames[index]);
            else if ((destination->description == u"Current page") != (index == shownIndex))
                faults << QStringLiteral("\"%1\" is marked wrong as the current page").arg(pageNames[index]);
        }
        for (const QString& wanted : expected) {
            const QString role = wanted.section(u'|', 0, 0);
            const QString name = wanted.section(u'|', 1);
            if (std::none_of(seen.begin(), seen.end(), [&](const SeenNode& node) { return node.role == role && node.name.startsWith(name); }))
                faults << QStringLiteral("no %1 \"%2\"").arg(role, name);
        }
        return faults;
    }

    /// The node with the keyboard's focus as "role|name" (the deepest: the window's pane has it too).
    QString focusedName() const
    {
        std::optional<Node> focused;
        atspi::findNodeWhere(m_window->a11y(), m_window->application(), [&](const Node& node) {
            constexpr int kFocused = 12; // ATSPI_STATE_FOCUSED
            if (atspi::hasState(m_window->a11y(), node, kFocused))
                focused = node;
            return false;
        });
        return focused ? atspi::roleOf(m_window->a11y(), *focused) + u'|' + atspi::nameOf(m_window->a11y(), *focused) : QStringLiteral("(none)");
    }

    bool startKorvane()
    {
        return m_window->start({QStringLiteral("--server"), QStringLiteral("https://localhost:%1").arg(m_serverPort),
                                QStringLiteral("--ca-file"), TestCa::instance().caFile()});
    }

    SpeedTestServerThread m_server;
    quint16 m_serverPort = 0;
    std::unique_ptr<TempDataHome> m_data;
    bool m_withResults = false;
    std::unique_ptr<WindowOnDisplay> m_window;
};

QTEST_GUILESS_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
