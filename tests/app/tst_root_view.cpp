#include "app/qt_host.h"
#include "app/root_view.h"
#include "app/shell_actions.h"
#include "core/preferences_store.h"
#include "data/json_history_store.h"
#include "features/history/history_controller.h"
#include "features/updates/update_checker.h"
#include "support/meter_fixture.h"

#include <QQuickWindow>
#include <QtTest>

/// The window built over the controllers, released into the tray and built again, as the
/// program wires it: the controllers outlive every window, and a new window picks up where the
/// old one was.
class TestRootView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aWindowReleasedIntoTheTrayComesBackOverTheSameControllers()
    {
        QtHost host(nullptr, [] { return true; });
        MeterFixture f(true, {}, &host);
        f.start(snapshot({iface("eth0", 0, 0)})); // the tray meter on: closing hides into the tray
        PreferencesStore preferences(f.home.dataDir());
        const auto store = JsonHistoryStore::open(QDir(f.home.dataDir()).filePath(QStringLiteral("speed_tests.json")));
        HistoryController history(*store);
        UpdateChecker::Options options;
        options.storePackage = true; // no network
        UpdateChecker updates(preferences, std::move(options));

        RootView root(preferences, history, *f.meter, updates, host);
        host.setWindowFactory([&root] { return root.openWindow(); });
        host.setWindowRelease([&root] { root.releaseWindow(); });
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
};

QTEST_MAIN(TestRootView)
#include "tst_root_view.moc"
