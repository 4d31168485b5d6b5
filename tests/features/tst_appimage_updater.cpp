/*
 * Runs the updater against a local server and checks what ends up on disk and which message comes
 * back. Releases are signed with a key pair made at first use, and the updater gets its public
 * half, so signatures are accepted or refused by real cryptography. Fixture ties together a
 * temporary folder with the file to replace, a server and the recorded progress: a test sets a
 * route, builds a release for its address and body, then installs. The failure table also asks
 * that the old file is unchanged and no partial file stays. Other tests take the relaunch, the
 * signed text and the signature check alone.
 */
#include "features/updates/appimage_updater.h"
#include "support/await_error.h"
#include "support/scratch_mount.h"
#include "support/temp_data_home.h"
#include "support/test_http_server.h"

#include <QtTest>

#include <sodium.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the file to replace holds before an install. Reading it back afterwards proves that a
// refused update left the file alone.
const QByteArray kOldFile = "the running version";

/// A signing key made for this run.
struct TestKey {
    TestKey()
    {
        // sodium_init() gives 1 when the library was already set up, so only a negative answer is
        // a failure. It has to come before the key pair is made.
        if (sodium_init() < 0)
            qFatal("libsodium");
        crypto_sign_keypair(publicKey, secretKey);
    }
    QString publicBase64() const
    {
        // 32 bytes is the length of an Ed25519 public key. The text is in the standard Base64
        // alphabet with padding, 44 characters long.
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(publicKey), 32).toBase64());
    }
    // Signs the UTF-8 bytes of the message and returns only the signature: 64 bytes, so 88 Base64
    // characters ending in "==".
    QString sign(const QString& message) const
    {
        unsigned char signature[crypto_sign_BYTES];
        const QByteArray bytes = message.toUtf8();
        // The length output is left out with nullptr because a detached Ed25519 signature has a
        // fixed size.
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(bytes.constData()),
                             quint64(bytes.size()), secretKey);
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(signature), crypto_sign_BYTES).toBase64());
    }
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
};

TestKey& testKey()
{
    // One key pair serves the whole run. Releases and updaters both take it from here; with a key
    // of their own, the updaters would refuse these releases.
    static TestKey key;
    return key;
}

// Four magic bytes, then filler computed from each position: byte 4 is 4 * 7919 % 251 = 50. Two
// calls with the same size give equal bytes, so a body can be made again instead of being kept.
QByteArray elfBody(int size = 300'000)
{
    // The literal is in two pieces because "\x7FELF" would read the E as a further hex digit.
    QByteArray body = "\x7F"
                      "ELF";
    while (body.size() < size)
        body += char(body.size() * 7919 % 251);
    return body;
}

QString sha256Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

/// A release of `body`, signed for version 2.0.0 build 42 unless told otherwise.
ReleaseInfo releaseOf(const QUrl& url, const QByteArray& body, const QString& signedVersion = QStringLiteral("2.0.0"),
                      qint64 signedBuild = 42)
{
    // The announced version and build stay 2.0.0 and 42 whatever is passed in; the last two
    // parameters change only the signed text. Passing 43 as signedBuild therefore gives a real
    // signature that doesn't belong to the announced release.
    const QString sha = sha256Of(body);
    const QString signature =
        testKey().sign(appImageSignedMessage(QStringLiteral("x86_64"), signedBuild, sha, body.size(), signedVersion));
    return {QStringLiteral("2.0.0"), QStringLiteral("https://k/dl"), 42,
            UpdatePackage{url.toString(), body.size(), sha, signature}};
}

/// A running "AppImage" in a temporary folder, and a loopback HTTPS server.
struct Fixture {
    Fixture()
    {
        // The server's certificate comes from a test authority, which this process has to trust
        // before an HTTPS download from it can succeed.
        TestCa::instance().trustInThisProcess();
        writeFile(appImage, kOldFile);
    }
    AppImageUpdater updater(DownloadLimits limits = {}) const
    {
        // Each call builds a new updater for the same file and key, so tests can ask for
        // canReplace() or partPath() without keeping one.
        return AppImageUpdater(appImage, testKey().publicBase64(), QStringLiteral("x86_64"), limits);
    }
    QString install(const ReleaseInfo& release, DownloadLimits limits = {})
    {
        // A named local, so that the updater outlives the install task that errorOf() runs to its
        // end. An empty result means success, otherwise it is the error message.
        AppImageUpdater u = updater(limits);
        // Progress is appended and not cleared here, so a second install on one fixture would add
        // to the first one's values.
        return errorOf(u.install(release, [this](double f) { progress << f; }));
    }
    QString partPath() const { return updater().partPath(); }

    // Has to be declared before appImage, whose initial value is a path in this folder; members
    // are initialised in the order of their declaration.
    QTemporaryDir dir;
    QString appImage = dir.filePath(QStringLiteral("Korvane.AppImage"));
    TestHttpServer server;
    QList<double> progress;
};

} // namespace

class TestAppImageUpdater : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // quitToRelaunch() gets two callbacks: one starts the relauncher and tells whether it runs,
    // the other quits. The quit may follow only a true answer, as otherwise the program would
    // close with nothing to start it again.
    void quitsOnlyOnceTheRelauncherRuns()
    {
        bool quitAsked = false;
        // The lambda is a coroutine, and its capture lives in the closure rather than in the
        // coroutine frame. Keeping it in a named variable keeps that capture valid while a task
        // runs.
        const auto quit = [&quitAsked]() -> QCoro::Task<void> {
            quitAsked = true;
            co_return;
        };
        // Nothing would bring Korvane back: it says so and stays.
        QCOMPARE(errorOf(quitToRelaunch([] { return false; }, quit)), QString::fromUtf16(kRelaunchFailed));
        // Has to be looked at before the second call, which sets the same flag.
        QVERIFY(!quitAsked);
        QCOMPARE(errorOf(quitToRelaunch([] { return true; }, quit)), QString());
        QVERIFY(quitAsked);
    }

    void theWriteTestFollowsNoPlantedLink()
    {
        Fixture f;
        // A second folder, so that the link's target doesn't count among the files listed at the
        // end.
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("victim"));
        QVERIFY(writeFile(victim, "precious"));
        // The name an earlier version used, planted as a link to another file.
        const QString planted = f.dir.filePath(QStringLiteral(".korvane-write-test-%1").arg(QCoreApplication::applicationPid()));
        QVERIFY(QFile::link(victim, planted));
        // The check has to succeed despite the link, without writing through it or removing it.
        QVERIFY(f.updater().canReplace());
        QCOMPARE(readAll(victim), QByteArray("precious"));
        QVERIFY(QFileInfo(planted).isSymLink()); // left as it was
        // The two entries are the app file and the link, so the write check left nothing behind.
        // Hidden is needed for names that start with a dot, and System would also list a link
        // whose target is gone.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
    }

    void installsAVerifiedRelease()
    {
        Fixture f;
        const QByteArray body = elfBody();
        f.server.route(QStringLiteral("/k.AppImage"), TestRoute{200, body});
        // The release is built from the same bytes that the route serves, so size, checksum and
        // signature agree with the download.
        ReleaseInfo release = releaseOf(f.server.url(QStringLiteral("/k.AppImage"), QStringLiteral("localhost")), body);
        release.package->sha256 = release.package->sha256.toUpper(); // compared without case
        QCOMPARE(f.install(release), QString());
        QCOMPARE(readAll(f.appImage), body);
        // Qt writes permissions as one hex digit each for owner, current user, group and others,
        // so 0x7755 is rwxr-xr-x. The new file must be executable, or it couldn't be started.
        QCOMPARE(QFileInfo(f.appImage).permissions() & 0x7777, QFile::Permissions(0x7755));
        QVERIFY(!QFile::exists(f.partPath()));
        // The install succeeded, so there was at least one request and constFirst() has something
        // to return.
        QCOMPARE(f.server.requests.constFirst().headers.value("user-agent"), QByteArray("Korvane-Update"));
        // 101 is one report for each whole percent from 0 to 100. A report per received chunk
        // could go past that.
        QVERIFY(!f.progress.isEmpty() && f.progress.size() <= 101);
        QCOMPARE(f.progress.last(), 1.0);
        // Progress may repeat a value but not go back.
        QVERIFY(std::is_sorted(f.progress.begin(), f.progress.end()));
    }

    // Each row names a kind, which failures() turns into one change to a good release, route or
    // limit, and the message that has to come back. A kind without a branch there would install
    // normally and fail on the message.
    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no package") << "nopackage"
                                    << "This release has no AppImage";
        QTest::newRow("plain http elsewhere") << "http-remote"
                                              << "The download address isn’t secure";
        QTest::newRow("other scheme") << "ftp"
                                      << "The download address isn’t secure";
        QTest::newRow("not an address") << "garbage"
                                        << "The download address isn’t secure";
        QTest::newRow("size 0") << "size0"
                                << "The download size is wrong";
        QTest::newRow("size 1 GiB + 1") << "sizebig"
                                        << "The download size is wrong";
        // The largest size allowed gets past the limit and is then refused because the server
        // sends 300,000 bytes. The signature no longer fits this size either, so the message also
        // shows that the size is compared first.
        QTest::newRow("size 1 GiB passes the size rule") << "size1g"
                                                         << "The download size doesn’t match";
        // This route announces no length, so the surplus byte is noticed only while the body
        // arrives.
        QTest::newRow("one byte more") << "extra"
                                       << "The download is larger than announced";
        QTest::newRow("cut short") << "short"
                                   << "The download was cut short";
        // The half body comes once without and once with an announced length, and both have to end
        // in the same message.
        QTest::newRow("cut short, length announced") << "short-length"
                                                     << "The download was cut short";
        // One bit of byte 1000 differs in the served copy: 201 becomes 200. The length still fits
        // and the signature still covers the announced checksum, so the checksum of the received
        // bytes has to catch it.
        QTest::newRow("damaged") << "damaged"
                                 << "The download is damaged";
        // Key and signature are genuine here, but the signed text names 2.0.1 while the release
        // says 2.0.0.
        QTest::newRow("other version signed") << "version"
                                              << "The download isn’t signed by Brelvik";
        QTest::newRow("other build signed") << "build"
                                            << "The download isn’t signed by Brelvik";
        QTest::newRow("signature not base64") << "nobase64"
                                              << "The download isn’t signed by Brelvik";
        QTest::newRow("not ELF") << "notelf"
                                 << "The download isn’t an AppImage";
        QTest::newRow("404") << "404"
                             << "The website responded 404";
        // The two stalls run into different limits: the wait for the response, and the wait for
        // the next piece of the body.
        QTest::newRow("stall before the response") << "stall-response"
                                                   << "The connection stalled";
        QTest::newRow("stall in the body") << "stall-body"
                                           << "The connection stalled";
        QTest::newRow("nobody listening") << "refused"
                                          << "Couldn’t reach the website";
    }
    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Fixture f;
        QByteArray body = elfBody();
        // Route, release and limits start out good, so that the one thing a branch changes decides
        // the message.
        TestRoute route{200, body};
        const QUrl url = f.server.url(QStringLiteral("/k.AppImage"), QStringLiteral("localhost"));
        ReleaseInfo release = releaseOf(url, body);
        DownloadLimits limits;
        if (kind == u"nopackage")
            release.package.reset();
        else if (kind == u"http-remote")
            release.package->url = QStringLiteral("http://example.com/k.AppImage");
        else if (kind == u"ftp")
            release.package->url = QStringLiteral("ftp://127.0.0.1/k.AppImage");
        else if (kind == u"garbage")
            release.package->url = QStringLiteral("::not an address::");
        else if (kind == u"size0")
            release.package->size = 0;
        else if (kind == u"sizebig")
            release.package->size = AppImageUpdater::kMaxSize + 1;
        else if (kind == u"size1g")
            release.package->size = AppImageUpdater::kMaxSize;
        else if (kind == u"extra")
            route = TestRoute{200, body + "x", false};
        else if (kind == u"short")
            route = TestRoute{200, body, false, -1, body.size() / 2};
        else if (kind == u"short-length")
            route = TestRoute{200, body, true, -1, body.size() / 2};
        else if (kind == u"damaged")
            route.body[1000] = char(route.body[1000] ^ 1);
        else if (kind == u"version")
            release = releaseOf(url, body, QStringLiteral("2.0.1"));
        else if (kind == u"build")
            release = releaseOf(url, body, QStringLiteral("2.0.0"), 43);
        else if (kind == u"nobase64")
            release.package->signature = QStringLiteral("not base64 at all!");
        else if (kind == u"notelf") {
            // The changed body is also served and signed again. Size, checksum and signature then
            // agree, which leaves the first bytes as the only reason to refuse.
            body[0] = 'M';
            route.body = body;
            release = releaseOf(url, body);
        } else if (kind == u"404")
            route.status = 404;
        else if (kind == u"stall-response") {
            route.stallBeforeResponse = true;
            // Only the limit under test is shortened, so the row ends quickly and the other limits
            // keep their defaults.
            limits.response = std::chrono::milliseconds(300);
        } else if (kind == u"stall-body") {
            route.stallAfterHeaders = true;
            limits.chunk = std::chrono::milliseconds(300);
        } else if (kind == u"refused") {
            // The address was taken while the server still listened, so it names a port where
            // nobody answers now.
            f.server.close();
        }
        // Registered after the branches, so that the route goes in with their changes.
        f.server.route(QStringLiteral("/k.AppImage"), route);

        QCOMPARE(f.install(release, limits), message);
        // Holds for the rows refused before a download as well as for those that fail in the
        // middle of one or after it.
        QVERIFY(!QFile::exists(f.partPath()));
        QCOMPARE(readAll(f.appImage), kOldFile);
    }

    // Plain HTTP is accepted when the host is this machine, in each of the three spellings; "plain
    // http elsewhere" in the failure table is the other side of this rule.
    void plainHttpOnLoopback_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("127.0.0.1") << "127.0.0.1";
        QTest::newRow("localhost") << "localhost";
        QTest::newRow("::1") << "::1";
    }
    void plainHttpOnLoopback()
    {
        QFETCH(QString, host);
        Fixture f;
        const bool ipv6 = host == u"::1";
        // The server has to listen on the address family that the host name leads to: IPv6 for
        // "::1", IPv4 loopback for the other two. The fixture's own HTTPS server isn't used here.
        TestHttpServer plain(false, ipv6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost);
        const QByteArray body = elfBody(5000);
        plain.route(QStringLiteral("/k"), TestRoute{200, body});
        QCOMPARE(f.install(releaseOf(plain.url(QStringLiteral("/k"), host), body)), QString());
        QCOMPARE(readAll(f.appImage), body);
    }

    void plantedLinkIsNotFollowed()
    {
        Fixture f;
        const QString victim = f.dir.filePath(QStringLiteral("victim"));
        QVERIFY(writeFile(victim, {}));
        // The link has to sit at the partial file's path before the install starts. Opening that
        // path the ordinary way would write the download into the victim.
        QVERIFY(QFile::link(victim, f.partPath()));
        const QByteArray body = elfBody();
        f.server.route(QStringLiteral("/k.AppImage"), TestRoute{200, body});
        QCOMPARE(f.install(releaseOf(f.server.url(QStringLiteral("/k.AppImage"), QStringLiteral("localhost")), body)),
                 QString());
        // Still empty, so the download went into a file of its own and the link was not written
        // through.
        QCOMPARE(readAll(victim), QByteArray());
        QCOMPARE(readAll(f.appImage), body);
    }

    void partialFileIsPrivateWhileItDownloads()
    {
        Fixture f;
        f.server.route(QStringLiteral("/k.AppImage"), TestRoute{200, elfBody(), true, -1, -1, false, true});
        // The server stalls after the headers, which keeps the partial file in place for a while.
        // The 400 ms limit then ends the download, so the mode has to be read before that.
        AppImageUpdater updater = f.updater(
            {std::chrono::milliseconds(5000), std::chrono::milliseconds(5000), std::chrono::milliseconds(400)});
        const ReleaseInfo release =
            releaseOf(f.server.url(QStringLiteral("/k.AppImage"), QStringLiteral("localhost")), elfBody());
        // A QCoro task starts running when it is called, so the download is under way without
        // being awaited. The updater and the release stay in named variables until the task has
        // ended.
        QCoro::Task<void> install = updater.install(release, {});
        // Runs the event loop until the server has seen the request. The partial file has to exist
        // by then.
        QTRY_VERIFY(!f.server.requests.isEmpty());
        struct stat status {
        };
        // lstat() looks at the entry itself and would not follow a link to another file's mode.
        QCOMPARE(::lstat(QFile::encodeName(f.partPath()).constData(), &status), 0);
        // The mask drops the file type bits. 0600 lets only the owner read and write while the
        // content is still unverified.
        QCOMPARE(status.st_mode & 0777, 0600u);
        // Waits for the task to end before the updater and the folder go away.
        QCOMPARE(errorOf(std::move(install)), QStringLiteral("The connection stalled"));
    }

    void readOnlyFolder()
    {
        Fixture f;
        const QString folder = f.dir.filePath(QStringLiteral("apps"));
        QDir().mkpath(folder);
        // A mount is used because root ignores permission bits but not a read-only file system.
        // Being declared after the fixture, it is destroyed before the temporary folder is
        // removed.
        ScratchMount mount(folder, "size=1m");
        if (!mount.mounted())
            QSKIP("needs root to mount a scratch file system");
        const QString appImage = folder + QStringLiteral("/K.AppImage");
        // Written after mounting, so that the file lies on the scratch file system and not in the
        // folder hidden beneath it.
        QVERIFY(writeFile(appImage, kOldFile));
        // While the folder is writable there is an installer, so the refusal below can only come
        // from the change to read-only.
        QVERIFY(appImageInstaller(appImage));
        QVERIFY(mount.makeReadOnly());

        AppLog log;
        QVERIFY(!appImageInstaller(appImage, log));
        QCOMPARE(log.lines().size(), 1);
        // Only the end of the line is compared, which leaves open what stands before the level and
        // the topic.
        QVERIFY(log.lines().constFirst().endsWith(QStringLiteral(" I Update: ") + folder +
                                                  QStringLiteral(" is read-only, Update opens the download page")));

        // A folder that turned read-only after start-up fails before downloading anything.
        AppImageUpdater updater(appImage, testKey().publicBase64());
        const QByteArray body = elfBody();
        QCOMPARE(errorOf(updater.install(releaseOf(f.server.url(QStringLiteral("/k")), body), {})),
                 QStringLiteral("Can’t write to ") + folder);
        QCOMPARE(readAll(appImage), kOldFile);
        // No route was set and none is needed: the write check has to fail before the first
        // request.
        QVERIFY(f.server.requests.isEmpty());
    }

    // Each name would break or run something if it were pasted into a shell command. A command
    // that did run would leave a file called MARKER.
    void relauncherGetsPathsOnlyAsArguments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("space") << "My Apps/Korvane 2.AppImage";
        QTest::newRow("quote") << "it's \"here\"/K.AppImage";
        QTest::newRow("semicolon") << "a;touch MARKER;b/K.AppImage";
        QTest::newRow("command substitution") << "$(touch MARKER)/`touch MARKER`.AppImage";
        QTest::newRow("newline") << "line\ntouch MARKER/K.AppImage";
    }
    void relauncherGetsPathsOnlyAsArguments()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString appImage = dir.filePath(name);
        const QString output = dir.filePath(QStringLiteral("relaunched"));
        // The script stands in for the app and writes the path it was started with. printf adds no
        // newline, so the output can be compared exactly, even for the name that contains one.
        QVERIFY(writeFile(appImage, "#!/bin/sh\nprintf '%s' \"$0\" > '" + QFile::encodeName(output) + "'\n", true));

        QProcess waiter; // the "running program" the relauncher waits for
        waiter.start(QStringLiteral("sleep"), {QStringLiteral("0.5")});
        QVERIFY(waiter.waitForStarted());
        QVERIFY(AppImageUpdater(appImage, testKey().publicBase64()).relaunchWhenClosed(waiter.processId()));
        // 200 ms is well inside the half second that the waiter sleeps, so a relaunch by now would
        // be too early.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(output)); // still waiting for the program to end
        // Waiting also reaps the child. Until then an ended process keeps its id and could still
        // look as if it were running.
        QVERIFY(waiter.waitForFinished());
        // The shell creates the output file before printf fills it, so the test waits for content
        // and not just for the file.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output) && !readAll(output).isEmpty(), 5000);
        QCOMPARE(QString::fromUtf8(readAll(output)), appImage);
        // Some of the folder names contain MARKER themselves, so only files are listed.
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*MARKER*")}, QDir::Files).isEmpty());
        // A relative path, so this looks in the working directory, where a stray touch could also
        // have put its file.
        QVERIFY(!QFile::exists(QStringLiteral("MARKER")));
    }

    void signedMessage()
    {
        // This text is what gets signed, so each byte counts: the order of the lines, the newline
        // at the end, and the version without its leading V.
        QCOMPARE(appImageSignedMessage(QStringLiteral("x86_64"), 42, QString(64, u'a'), 1234, QStringLiteral("V2.1.0")),
                 QStringLiteral("korvane-linux-update\nversion=2.1.0\nbuild=42\narch=x86_64\nsize=1234\nsha256=") +
                     QString(64, u'a') + u'\n');
    }

    void signatureText_data()
    {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<bool>("valid");
        const QString message =
            appImageSignedMessage(QStringLiteral("x86_64"), 7, QString(64, u'b'), 9, QStringLiteral("1.0.0"));
        // The rows are signed over a message that signatureText() builds again, so the values in
        // both places have to stay the same.
        const QString good = testKey().sign(message);
        QTest::newRow("good") << good << true;
        // A genuine signature by the same key, but for build 8 instead of 7.
        QTest::newRow("another build") << testKey().sign(appImageSignedMessage(QStringLiteral("x86_64"), 8,
                                                                               QString(64, u'b'), 9,
                                                                               QStringLiteral("1.0.0")))
                                       << false;
        QTest::newRow("another version") << testKey().sign(appImageSignedMessage(QStringLiteral("x86_64"), 7,
                                                                                 QString(64, u'b'), 9,
                                                                                 QStringLiteral("1.0.1")))
                                         << false;
        QTest::newRow("not base64") << QStringLiteral("***") << false;
        // A lenient decoder skips characters it doesn't know and would get the good signature
        // back, so the text has to be checked strictly.
        QTest::newRow("with spaces") << good.left(20) + u' ' + good.mid(20) << false;
        // Replaces character 20 instead of inserting one, so the length stays at 88 and can't be
        // what gives it away.
        QTest::newRow("non-ASCII") << good.left(20) + u'é' + good.mid(21) << false;
    }
    void signatureText()
    {
        QFETCH(QString, signature);
        QFETCH(bool, valid);
        const QString message =
            appImageSignedMessage(QStringLiteral("x86_64"), 7, QString(64, u'b'), 9, QStringLiteral("1.0.0"));
        QCOMPARE(verifyUpdateSignature(testKey().publicBase64(), message, signature), valid);
    }

    void urlAlphabetIsNotStandardBase64()
    {
        // Find a signature that needs '+' or '/', then write it in the URL alphabet.
        for (int build = 0; build < 1000; ++build) {
            // Ed25519 gives the same signature for the same key and message, so the build number
            // is changed to get a new one. About one signature in fifteen has neither character,
            // so the first tries nearly always suffice.
            const QString message =
                appImageSignedMessage(QStringLiteral("x86_64"), build, QString(64, u'b'), 9, QStringLiteral("1.0.0"));
            const QString signature = testKey().sign(message);
            if (!signature.contains(u'+') && !signature.contains(u'/'))
                continue;
            // Accepted in the standard alphabet first, so that the refusal below can only be due
            // to the other spelling.
            QVERIFY(verifyUpdateSignature(testKey().publicBase64(), message, signature));
            const QString urlAlphabet = QString(signature).replace(u'+', u'-').replace(u'/', u'_');
            QVERIFY(!verifyUpdateSignature(testKey().publicBase64(), message, urlAlphabet));
            return;
        }
        QFAIL("no signature with '+' or '/' in 1000 tries");
    }

    // Compares verifyEd25519() with the published Wycheproof vectors. Keys, messages and
    // signatures are hex text, and the tests of a group share its public key.
    void wycheproof()
    {
        QFile file(QStringLiteral(KORVANE_TEST_DATA "/ed25519_wycheproof.json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QJsonObject vectors = QJsonDocument::fromJson(file.readAll()).object();
        int cases = 0;
        int agreed = 0;
        for (const QJsonValue group : vectors.value(QStringLiteral("testGroups")).toArray()) {
            const QByteArray key = QByteArray::fromHex(group.toObject()
                                                           .value(QStringLiteral("publicKey"))
                                                           .toObject()
                                                           .value(QStringLiteral("pk"))
                                                           .toString()
                                                           .toLatin1());
            for (const QJsonValue test : group.toObject().value(QStringLiteral("tests")).toArray()) {
                const QJsonObject t = test.toObject();
                // Any result other than "valid" counts as a signature that must be refused.
                const bool expected = t.value(QStringLiteral("result")).toString() == u"valid";
                const bool answer =
                    verifyEd25519(key, QByteArray::fromHex(t.value(QStringLiteral("msg")).toString().toLatin1()),
                                  QByteArray::fromHex(t.value(QStringLiteral("sig")).toString().toLatin1()));
                ++cases;
                // A disagreement is logged and counted instead of ending the test, so one run
                // lists them all.
                if (answer == expected)
                    ++agreed;
                else
                    qWarning("case %d disagrees: %s", t.value(QStringLiteral("tcId")).toInt(),
                             qPrintable(t.value(QStringLiteral("comment")).toString()));
            }
        }
        qInfo("Wycheproof Ed25519: %d of %d agree", agreed, cases);
        // Without a fixed count, a file that doesn't parse would give 0 of 0 and pass.
        QCOMPARE(cases, 151);
        QCOMPARE(agreed, cases);
    }
};

// Provides main() with a QCoreApplication, so no display is needed. The moc file follows because
// the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestAppImageUpdater)
#include "tst_appimage_updater.moc"
