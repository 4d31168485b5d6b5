/*
 * Runs the update checker against a small release feed on a loopback server and checks when it
 * asks, what it concludes, what it stores and what pressing the update button does. A Fixture
 * holds the server, the preferences, the log and a clock that stands still; make() builds a
 * checker on them and finishes its init(). A test then calls check(), start() or startUpdate() and
 * reads the checker's state, the store, the log and the server's list of requests. Stored values
 * meant as the past must be written before make(), and the feed must be served before the check
 * that reads it.
 */
#include "features/updates/update_checker.h"
#include "support/temp_data_home.h"
#include "support/test_http_server.h"

#include <QtTest>

namespace {

// Used for both the checker's clock and the log, so stored times can be compared exactly instead
// of within a margin.
const QDateTime kNow = QDateTime(QDate(2026, 6, 1), QTime(12, 0));

// Wraps a linux entry in a whole feed. The ios entry is a decoy: a checker that read the wrong
// platform would find 9.9.9 and report an update in tests that expect none.
QByteArray feed(const QByteArray& linux)
{
    return "{\"ios\": {\"version\": \"9.9.9\"}, \"linux\": " + linux + "}";
}

/// A checker on a preferences store in a temporary home, reading its feed from a loopback
/// HTTPS server; running version 1.5.0 build 41 unless told otherwise.
struct Fixture {
    // The checker is given no CA file of its own, so the test certificate has to be accepted by
    // the whole process before the first request.
    Fixture() { TestCa::instance().trustInThisProcess(); }

    // Builds the checker and runs init() to its end, so the state from the store is in place on
    // return. A second call replaces the first checker, and the reference returned earlier is then
    // dead.
    UpdateChecker& make(bool storePackage = false, QString version = QStringLiteral("1.5.0"),
                        std::optional<qint64> build = 41, std::shared_ptr<SelfInstaller> installer = nullptr)
    {
        UpdateChecker::Options options;
        options.storePackage = storePackage;
        options.currentVersion = std::move(version);
        options.currentBuild = build;
        options.installer = std::move(installer);
        options.feed.website = server.url(QStringLiteral("/"), QStringLiteral("localhost"));
        // Short enough that a feed that never answers fails within the test, as
        // userCheckJoinsSilentOne needs.
        options.feed.responseTimeout = std::chrono::milliseconds(2000);
        // Reads the member at each call instead of fixing a time, and through the fixture's
        // address, so the fixture must outlive the checker and stay where it is.
        options.clock = [this] {
            return now;
        };
        options.log = &log;
        checker = std::make_unique<UpdateChecker>(store, std::move(options));
        QCoro::waitFor(checker->init());
        return *checker;
    }
    // May be called again after make(): the next check then gets the new body.
    void serve(const QByteArray& body, int status = 200)
    {
        server.route(QStringLiteral("/version.json"), TestRoute{status, body});
    }
    QStringList logged() const { return log.lines(); }

    // The order of the members matters. The store needs the directory of the temporary home, so
    // home comes first. The checker uses the store, the log and the clock's time, so it comes last
    // and is destroyed before them.
    TempDataHome home;
    PreferencesStore store{home.dataDir()};
    TestHttpServer server;
    AppLog log{fixedClock(kNow)};
    QDateTime now = kNow;
    std::unique_ptr<UpdateChecker> checker;
};

// Stands in for the real installer: it notes each release it is given, reports half the progress,
// then finishes or fails with the text in failWith. Because it notes the release before failing,
// the size of the list counts attempts, not successes.
class FakeInstaller : public SelfInstaller
{
public:
    QCoro::Task<void> install(ReleaseInfo release, std::function<void(double)> onProgress) override
    {
        installed << release;
        onProgress(0.5);
        if (!failWith.isEmpty())
            throw UpdateFailure(failWith);
        // Makes the function a coroutine. With it, the exception above is kept in the task and
        // reaches the caller who awaits it.
        co_return;
    }
    QList<ReleaseInfo> installed;
    QString failWith;
};

// The digest is in capitals so that successRemembersTheRelease can see it lower-cased. In JSON \/
// is just another way to write a slash, so the parsed address contains no backslashes.
const QByteArray kPackage =
    R"({"url": "https:\/\/localhost/k.AppImage", "size": 10, "sha256": "AB12", "signature": "c2ln"})";

} // namespace

class TestUpdateChecker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void versions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("V2.0 newer than 1.9.9") << "V2.0"
                                               << "1.9.9" << 1;
        QTest::newRow("1.2 equals 1.2.0") << "1.2"
                                          << "1.2.0" << 0;
        QTest::newRow("fourth part ignored") << "1.2.3.9"
                                             << "1.2.3" << 0;
        QTest::newRow("1.x is 1.0") << "1.x"
                                    << "1.0" << 0;
        // Parts are compared as numbers: 10 is above 9, while a comparison as text would put
        // "1.10.0" first.
        QTest::newRow("1.10.0 newer than 1.9.0") << "1.10.0"
                                                 << "1.9.0" << 1;
        // Spaces, the leading v and everything from the hyphen on are dropped, which leaves 1.4.2,
        // lower than 1.4.3.
        QTest::newRow("suffixes dropped") << " v1.4.2-beta+7 "
                                          << "1.4.3" << -1;
    }
    void versions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(compareVersions(a, b), order);
        // Swapping the two sides must turn the sign, so each row also tests the opposite case.
        QCOMPARE(compareVersions(b, a), -order);
        QCOMPARE(normalizeVersion(QStringLiteral(" V1.4.2-beta+7 ")), QStringLiteral("1.4.2"));
    }

    // The stored 9.0.0 is higher than the running 1.5.0 and would count as an update in any other
    // package. With storePackage set it is ignored, and even a check the user asks for sends no
    // request.
    void flatpakTurnsEverythingOff()
    {
        Fixture f;
        (void)QCoro::waitFor(f.store.setString(QStringLiteral("update.latestVersion"), QStringLiteral("9.0.0")));
        (void)QCoro::waitFor(f.store.setString(QStringLiteral("update.latestUrl"), QStringLiteral("https://x/")));
        UpdateChecker& checker = f.make(true);
        QCoro::waitFor(checker.check());
        QVERIFY(f.server.requests.isEmpty());
        QVERIFY(!checker.updateAvailable());
        QVERIFY(!checker.isDue());
        QCOMPARE(checker.status(), UpdateChecker::Status::idle);
    }

    // If both sides have a build number, it alone decides: 42 beats 41 at the same version, and 40
    // loses although 9.0 is higher than 1.5.0. The last row gives the build as text, which counts
    // as no build, so 1.6.0 against 1.5.0 decides. The names shown carry the build only where the
    // versions are equal and would otherwise look the same.
    void buildsDecide_data()
    {
        QTest::addColumn<QByteArray>("release");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("latest");
        QTest::newRow("newer build, same version")
            << QByteArray(R"({"version": "1.5.0", "url": "https:\/\/k/dl", "build": 42})") << true << "1.5.0 (build 41)"
            << "1.5.0 (build 42)";
        QTest::newRow("older build, higher version")
            << QByteArray(R"({"version": "9.0", "url": "https:\/\/k/dl", "build": 40})") << false << "1.5.0"
            << "9.0";
        QTest::newRow("no build: versions decide")
            << QByteArray(R"({"version": "v1.6.0-rc1", "url": "https:\/\/k/dl", "build": "43"})") << true << "1.5.0"
            << "1.6.0";
    }
    void buildsDecide()
    {
        QFETCH(QByteArray, release);
        QFETCH(bool, available);
        QFETCH(QString, current);
        QFETCH(QString, latest);
        Fixture f;
        f.serve(feed(release));
        UpdateChecker& checker = f.make();
        QCoro::waitFor(checker.check());
        QCOMPARE(checker.updateAvailable(), available);
        QCOMPARE(checker.status(), available ? UpdateChecker::Status::available : UpdateChecker::Status::upToDate);
        QCOMPARE(checker.currentName(), current);
        QCOMPARE(checker.latestName(), latest);
        QCOMPARE(f.server.requests.constFirst().headers.value("user-agent"), QByteArray("Korvane-UpdateCheck"));
        QCOMPARE(f.server.requests.constFirst().path, QStringLiteral("/version.json"));
    }

    void successRemembersTheRelease()
    {
        Fixture f;
        f.serve(feed(R"({"version": "2.0.0", "url": "https:\/\/k/dl", "build": 50, "notes": "new",
                         "appimage": {"x86_64": )" +
                     kPackage + "}}"));
        UpdateChecker& checker = f.make();
        // A silent check hides its progress and failures, but what it finds is stored just the
        // same.
        QCoro::waitFor(checker.check(true));
        QCOMPARE(f.store.getString(QStringLiteral("update.latestVersion")), std::optional(QStringLiteral("2.0.0")));
        QCOMPARE(f.store.getInt(QStringLiteral("update.latestBuild")), std::optional<qint64>(50));
        QCOMPARE(f.store.getInt(QStringLiteral("update.lastChecked")), std::optional(kNow.toMSecsSinceEpoch()));
        // A new checker rebuilds the release from the store, package included (digest lower-cased).
        UpdateChecker again(f.store, UpdateChecker::Options{});
        // No init() was called on this checker: reading the store in the constructor is enough to
        // know the release.
        QCOMPARE(again.latest()->package->sha256, QStringLiteral("ab12"));
        QCOMPARE(again.latest(), checker.latest());

        // A feed without "linux" clears the four keys.
        f.serve("{\"android\": {}}");
        QCoro::waitFor(checker.check());
        // A feed with no linux entry is a valid answer, not a failure, and means there is nothing
        // to update to.
        QCOMPARE(checker.status(), UpdateChecker::Status::upToDate);
        for (const char* key :
             {"update.latestVersion", "update.latestUrl", "update.latestBuild", "update.latestPackage"})
            QVERIFY(!f.store.contains(QLatin1String(key)));
    }

    // Each reason is a piece of text that the log line must contain, so that a feed can't pass by
    // failing for some other cause.
    void badFeedsFail_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("notes as a number")
            << feed(R"({"version": "2.0.0", "url": "https:\/\/k/dl", "notes": 5})") << 200 << "notes";
        QTest::newRow("version not a text") << feed(R"({"version": 2, "url": "https:\/\/k/dl"})") << 200 << "version";
        // Nothing is left of this version once the space, the v and the suffix are dropped, so it
        // is refused although the text isn't empty.
        QTest::newRow("empty version") << feed(R"({"version": " v-rc1", "url": "https:\/\/k/dl"})") << 200 << "version";
        QTest::newRow("not an object") << QByteArray("[1]") << 200 << "object";
        QTest::newRow("not JSON") << QByteArray("{") << 200 << "JSON";
        // The byte 0xff occurs nowhere in valid UTF-8.
        QTest::newRow("not UTF-8") << QByteArray("{\"a\": \"\xff\"}") << 200 << "UTF-8";
        // The body is valid JSON, so the status code alone has to make the check fail.
        QTest::newRow("server error") << QByteArray("{}") << 500 << "Website responded 500";
    }
    void badFeedsFail()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, reason);
        Fixture f;
        f.serve(body, status);
        UpdateChecker& checker = f.make();
        QCoro::waitFor(checker.check());
        QCOMPARE(checker.status(), UpdateChecker::Status::error);
        QCOMPARE(checker.lastFailed(), std::optional(kNow));
        // The time of the failure is stored too, because the wait before the next try has to
        // survive a restart; due() seeds this same key.
        QCOMPARE(f.store.getInt(QStringLiteral("update.lastFailed")), std::optional(kNow.toMSecsSinceEpoch()));
        QCOMPARE(f.logged().size(), 1);
        QVERIFY2(f.logged().constFirst().contains(QStringLiteral(" I Update check failed: ")),
                 qPrintable(f.logged().constFirst()));
        QVERIFY2(f.logged().constFirst().contains(reason), qPrintable(f.logged().constFirst()));
        // A silent check that fails shows nothing.
        QCoro::waitFor(checker.check(true));
        QCOMPARE(checker.status(), UpdateChecker::Status::idle);
    }

    // Two waits apply, 24 hours after a failure and 7 days after a success, and a check is due
    // only when both are over. A failure 23 hours ago blocks it even if the last success is a
    // month old, and a success 6 days ago blocks it even if the failure is old enough. Exactly 24
    // hours or 7 days counts as over.
    void due_data()
    {
        QTest::addColumn<int>("failedHoursAgo");  // -1: never
        QTest::addColumn<int>("checkedHoursAgo"); // -1: never
        QTest::addColumn<bool>("due");
        QTest::newRow("never checked") << -1 << -1 << true;
        QTest::newRow("failed 23 h ago, success a month ago") << 23 << 24 * 30 << false;
        QTest::newRow("failed 24 h ago, success 6 days ago") << 24 << 24 * 6 << false;
        QTest::newRow("both older than their limits") << 24 << 24 * 7 << true;
        QTest::newRow("success 7 days ago") << -1 << 24 * 7 << true;
    }
    void due()
    {
        QFETCH(int, failedHoursAgo);
        QFETCH(int, checkedHoursAgo);
        QFETCH(bool, due);
        Fixture f;
        // A negative value leaves the key unwritten, which is how "never" looks in the store. Both
        // keys are written before make().
        if (failedHoursAgo >= 0)
            (void)QCoro::waitFor(f.store.setInt(QStringLiteral("update.lastFailed"),
                                                kNow.addSecs(-3600LL * failedHoursAgo).toMSecsSinceEpoch()));
        if (checkedHoursAgo >= 0)
            (void)QCoro::waitFor(f.store.setInt(QStringLiteral("update.lastChecked"),
                                                kNow.addSecs(-3600LL * checkedHoursAgo).toMSecsSinceEpoch()));
        QCOMPARE(f.make().isDue(), due);
    }

    void startRunsTheDueCheck()
    {
        // What start-up runs, window or not: a check that is due finds the update at once, and
        // one that is not due leaves the website alone.
        Fixture f;
        f.serve(feed(R"({"version": "2.0.0", "url": "https:\/\/k/dl", "build": 50})"));
        UpdateChecker& checker = f.make();
        QCoro::waitFor(checker.start());
        QVERIFY(checker.updateAvailable());
        QCOMPARE(f.server.requests.size(), 1);
        UpdateChecker::Options options;
        options.currentVersion = QStringLiteral("1.5.0");
        options.feed.website = f.server.url(QStringLiteral("/"), QStringLiteral("localhost"));
        // One hour after the first checker's success, far inside the 7 days, so start() has no
        // reason to ask again.
        options.clock = [&f] {
            return f.now.addSecs(3600);
        };
        UpdateChecker again(f.store, std::move(options));
        QCoro::waitFor(again.start());
        QVERIFY(!again.isDue());
        QVERIFY(again.updateAvailable()); // from the store: checked an hour ago
        QCOMPARE(f.server.requests.size(), 1);
    }

    void userCheckJoinsSilentOne()
    {
        Fixture f;
        f.server.route(QStringLiteral("/version.json"), TestRoute{200, {}, true, -1, -1, true}); // never answers
        UpdateChecker& checker = f.make();
        QSignalSpy changed(&checker, &UpdateChecker::changed);
        // A QCoro task starts running when it is called, not when it is awaited, so the check is
        // already under way when the second call comes.
        QCoro::Task<void> silent = checker.check(true);
        QCOMPARE(checker.status(), UpdateChecker::Status::idle); // a silent check shows nothing
        QCoro::Task<void> user = checker.check();
        QCOMPARE(checker.status(), UpdateChecker::Status::checking); // at once
        QCoro::waitFor(user);
        // Only the user's task was awaited. The silent one is finished too because both waited for
        // the same request.
        QVERIFY(silent.isReady());
        // The check began silently, but once the user has joined it, its failure is shown.
        QCOMPARE(checker.status(), UpdateChecker::Status::error);
        QCOMPARE(f.server.requests.size(), 1); // one check, shared
    }

    void startUpdate()
    {
        Fixture f;
        f.serve(feed(R"({"version": "2.0.0", "url": "https:\/\/k/dl", "build": 50, "appimage": {"x86_64": )" +
                     kPackage + "}}"));
        // Shared with the checker, so the test can still change failWith and count the attempts
        // after handing it over.
        auto installer = std::make_shared<FakeInstaller>();
        UpdateChecker& checker = f.make(false, QStringLiteral("1.5.0"), 41, installer);
        // An empty result means there is no page to open. Here nothing is known yet; later it
        // means the installer took the job.
        QCOMPARE(QCoro::waitFor(checker.startUpdate()), std::nullopt); // nothing known yet
        QCoro::waitFor(checker.check(true));

        installer->failWith = QStringLiteral("The download is damaged");
        QCOMPARE(QCoro::waitFor(checker.startUpdate()), std::nullopt);
        QCOMPARE(installer->installed.size(), 1);
        // A failed install is reported through installError(), not as an exception from
        // startUpdate(), and the release stays on offer.
        QCOMPARE(checker.installError(), std::optional(QStringLiteral("The download is damaged")));
        QCOMPARE(checker.status(), UpdateChecker::Status::available);
        QVERIFY(f.logged().last().endsWith(QStringLiteral(" I Update install failed: The download is damaged")));
        // After a failed install every further press opens the download page.
        for (int press = 0; press < 2; ++press)
            QCOMPARE(QCoro::waitFor(checker.startUpdate()), std::optional(QStringLiteral("https://k/dl")));
        // Still one attempt after three presses: the two later ones went to the page and not to
        // the installer.
        QCOMPARE(installer->installed.size(), 1);
        QCOMPARE(checker.latest()->url, QStringLiteral("https://k/dl"));
    }

    // With no installer the first press already gives the page, without a failed install before
    // it.
    void withoutInstallerOpensThePage()
    {
        Fixture f;
        f.serve(feed(R"({"version": "2.0.0", "url": "https:\/\/k/dl", "build": 50})"));
        UpdateChecker& checker = f.make();
        QCoro::waitFor(checker.check(true));
        QCOMPARE(QCoro::waitFor(checker.startUpdate()), std::optional(QStringLiteral("https://k/dl")));
    }

    // One unreadable value must not cost the whole release: version and address are kept, only the
    // package is dropped. With no current build given, 2.0.0 against 1.5.0 decides, and no check
    // is run, so the status comes from the store alone.
    void damagedStoredPackageIsIgnored()
    {
        Fixture f;
        (void)QCoro::waitFor(f.store.setString(QStringLiteral("update.latestVersion"), QStringLiteral("2.0.0")));
        (void)QCoro::waitFor(f.store.setString(QStringLiteral("update.latestUrl"), QStringLiteral("https://k/dl")));
        (void)QCoro::waitFor(f.store.setString(QStringLiteral("update.latestPackage"), QStringLiteral("{broken")));
        UpdateChecker& checker = f.make(false, QStringLiteral("1.5.0"), std::nullopt);
        QVERIFY(checker.latest());
        QVERIFY(!checker.latest()->package);
        QCOMPARE(checker.status(), UpdateChecker::Status::available); // init saw the stored newer release
    }
};

QTEST_GUILESS_MAIN(TestUpdateChecker)
#include "tst_update_checker.moc"
