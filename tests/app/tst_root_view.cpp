#include "app/app_services.h"
#include "app/qt_host.h"
#include "app/root_view.h"
#include "app/shell_actions.h"
#include "features/history/history_controller.h"
#include "features/settings/settings_controller.h"
#include "features/settings/settings_page.h"
#include "features/speedtest/speed_test_controller.h"
#include "features/speedtest/speed_test_page.h"
#include "support/meter_fixture.h"
#include "support/test_http_server.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

/// The process as main wires it, over a meter on a fixture: the services, and the root view
/// building and releasing the window through the host.
struct Process {
    explicit Process(NetSnapshot first, std::optional<TestServerOption> testServer = std::nullopt)
    {
        meter.start(std::move(first)); // the tray meter on: closing hides into the tray
        AppServices::Options options;
        options.dataDir = meter.home.dataDir();
        options.updates.storePackage = true; // no network
        options.meter = meter.meter.get();
        options.testServer = std::move(testServer);
        services = std::make_unique<AppServices>(host, std::move(options));
        root = std::make_unique<RootView>(*services);
        host.setWindowFactory([this] { return root->openWindow(); });
        host.setWindowRelease([this] { root->releaseWindow(); });
    }

    QtHost host{nullptr, [] { return true; }};
    MeterFixture meter{true, {}, &host};
    std::unique_ptr<AppServices> services;
    std::unique_ptr<RootView> root;
};

/// The first item under `item` (itself included) whose QML declares `method`.
QQuickItem* withMethod(QQuickItem* item, const char* method)
{
    if (item->metaObject()->indexOfMethod(method) >= 0)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = withMethod(child, method))
            return found;
    }
    return nullptr;
}

} // namespace

/// The window built over the process's services, released into the tray and built again, as
/// the program wires it: the services outlive every window, and a new window picks up where the
/// old one was.
class TestRootView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aWindowReleasedIntoTheTrayComesBackOverTheSameControllers()
    {
        Process process(snapshot({iface("eth0", 0, 0)}));
        QtHost& host = process.host;
        RootView& root = *process.root;
        host.raiseWindow();
        QPointer<QQuickWindow> first = root.window();
        QVERIFY(first);
        QPointer<QObject> live = first->property("live").value<QObject*>();
        QPointer<ShellActions> actions = root.actions();
        QVERIFY(live && actions);
        QTRY_VERIFY(live->property("subscribed").toBool());

        first->close();
        QTRY_VERIFY(first.isNull()); // released once the event loop turned
        QVERIFY(!root.window());
        QVERIFY2(live && actions, "an engine took a controller along");
        QVERIFY(!live->property("subscribed").toBool()); // nobody looks: the live page stops listening

        host.raiseWindow(); // from the tray
        QVERIFY(root.window());
        QVERIFY(root.window()->isVisible());
        QCOMPARE(root.window()->property("live").value<QObject*>(), live.data());
        QTRY_VERIFY(live->property("subscribed").toBool());
    }

    void aWindowReopenedBeforeTheOldOneWentBuildsEveryPage()
    {
        Process process(snapshot({iface("eth0", 0, 0)}));
        RootView& root = *process.root;
        process.host.raiseWindow();
        QPointer<QQuickWindow> first = root.window();
        QVERIFY(first);

        // Closed and opened again within one turn of the event loop: the new window's engine
        // is up before the old one goes, which must leave the types every engine shares.
        root.releaseWindow();
        QQuickWindow* second = root.openWindow();
        QVERIFY(second && first);
        second->show();
        QTRY_VERIFY(first.isNull());

        QQuickItem* shell = withMethod(second->contentItem(), "pageAt(QVariant)");
        QVERIFY(shell);
        for (int page = 1; page <= 4; ++page) { // built only now, after the old engine went
            root.actions()->command(QStringLiteral("page"), page);
            const auto built = [shell, page] {
                QVariant item;
                QMetaObject::invokeMethod(shell, "pageAt", Q_RETURN_ARG(QVariant, item), Q_ARG(QVariant, page));
                return item.value<QObject*>() != nullptr;
            };
            QTRY_VERIFY2(built(), qPrintable(QStringLiteral("page %1 was not built").arg(page)));
        }

        // The last window gone, its types go too; the next window registers them again.
        QPointer<QQuickWindow> last = second;
        root.releaseWindow();
        QTRY_VERIFY(last.isNull());
        process.host.raiseWindow();
        QVERIFY(root.window());
        QTRY_VERIFY(root.window()->property("live").value<QObject*>()->property("subscribed").toBool());
    }

    void aWindowClosedWhileAskingAboutMobileDataLetsTheNextStartAsk()
    {
        Process process(snapshot({iface("wwan0", 0, 0, LinkKind::mobile)}, "mobile", QStringLiteral("wwan0")));
        process.host.raiseWindow();
        QPointer<SpeedTestPage> page = process.root->window()->property("speedTestPage").value<SpeedTestPage*>();
        QVERIFY(page);
        int asked = 0;
        QObject::connect(page, &SpeedTestPage::mobileConfirmationNeeded, page, [&asked] { ++asked; });
        page->start();
        QTRY_COMPARE(asked, 1);
        QVERIFY(SpeedTestPage::starting());

        process.root->window()->close(); // "Use mobile data?" still open
        QTRY_VERIFY(!process.root->window());
        QVERIFY(!SpeedTestPage::starting());

        process.host.raiseWindow();
        page->start(); // GO, Ctrl+R or the launcher's "Run speed test" asks again
        QTRY_COMPARE(asked, 2);
        page->confirmMobile(false);
        QVERIFY(!SpeedTestPage::starting());
    }

    void aWindowReleasedDuringASpeedTestLeavesTheTestToFinish()
    {
        TestCa::instance().trustInThisProcess();
        TestHttpServer server;
        server.route(QStringLiteral("/__down?bytes=0"), TestRoute{});
        server.serveSpeedTest();
        QUrl base = server.url(QStringLiteral("/"), QStringLiteral("localhost"));
        base.setPath({});
        Process process(snapshot({iface("eth0", 0, 0)}), TestServerOption{base, TestCa::instance().caFile()});
        process.services->settings().setTestSeconds(3);
        SpeedTestController& test = process.services->speedTest();
        QList<SpeedTestController::TestPhase> phases;
        QObject::connect(&test, &SpeedTestController::changed, &test, [&] {
            if (test.phase() != SpeedTestController::TestPhase::idle && (phases.isEmpty() || phases.last() != test.phase()))
                phases.append(test.phase());
        });
        process.root->actions()->setPage(1); // the window opens on the Speed Test page
        process.host.raiseWindow();
        QPointer<SpeedTestPage> page = process.root->window()->property("speedTestPage").value<SpeedTestPage*>();
        QVERIFY(page);
        page->start();
        QTRY_COMPARE_WITH_TIMEOUT(test.phase(), SpeedTestController::TestPhase::download, 20000);

        process.root->window()->close(); // the ring, its charts and the page's views go
        QTRY_VERIFY(!process.root->window());
        QTRY_VERIFY_WITH_TIMEOUT(test.phase() != SpeedTestController::TestPhase::download, 20000);
        process.host.raiseWindow(); // and come back while the upload runs (or once it is done)
        QVERIFY(process.root->window());
        QTRY_COMPARE_WITH_TIMEOUT(test.phase(), SpeedTestController::TestPhase::done, 20000);
        using Phase = SpeedTestController::TestPhase;
        QCOMPARE(phases, (QList<Phase>{Phase::latency, Phase::download, Phase::upload, Phase::done}));
        QCOMPARE(process.services->history().count(), 1);
        process.root->window()->close();
        QTRY_VERIFY(!process.root->window());
    }

    void startAtLoginSwitchedFromTheTrayShowsWhenTheWindowComesBack()
    {
        Process process(snapshot({iface("eth0", 0, 0)}));
        process.host.raiseWindow();
        QQuickWindow* window = process.root->window();
        QObject* page = window->property("settingsPage").value<QObject*>();
        QVERIFY(page);
        const bool before = page->property("launchAtLogin").toBool();
        window->hide(); // behind other windows, the user switches it in the tray menu
        QCoro::waitFor(process.meter.meter->menuChosen(TrayMenuId::login));
        QCOMPARE(process.meter.meter->launchAtLogin(), !before);
        window->show();
        QTRY_COMPARE(page->property("launchAtLogin").toBool(), !before);
    }

    void aMetricsPortInUseIsToldOnTheSettingsPage()
    {
        QTcpServer busy;
        QVERIFY(busy.listen(QHostAddress::LocalHost));
        const int port = busy.serverPort();
        Process process(snapshot({iface("eth0", 0, 0)}));
        process.host.raiseWindow();
        auto* page = process.root->window()->property("settingsPage").value<SettingsPage*>();
        QVERIFY(page);

        QCOMPARE(page->setMetrics(true, QStringLiteral("127.0.0.1"), port, false), QString());
        QVERIFY2(page->metricsFailure().startsWith(QStringLiteral("Couldn’t listen on 127.0.0.1, port %1: ").arg(port)),
                 qPrintable(page->metricsFailure()));

        // Freed, then switched off and on again: served, and nothing more to tell.
        busy.close();
        page->setMetrics(false, QStringLiteral("127.0.0.1"), port, false);
        QCOMPARE(page->metricsFailure(), QString());
        page->setMetrics(true, QStringLiteral("127.0.0.1"), port, false);
        QCOMPARE(page->metricsFailure(), QString());
        QTcpSocket scrape;
        scrape.connectToHost(QHostAddress::LocalHost, quint16(port));
        QVERIFY(scrape.waitForConnected(5000));
    }
};

QTEST_MAIN(TestRootView)
#include "tst_root_view.moc"
