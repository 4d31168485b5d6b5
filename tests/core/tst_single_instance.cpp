#include "core/single_instance.h"

#include "support/temp_data_home.h"

#include <QCoro/QCoroTimer>
#include <QFutureWatcher>
#include <QLocalSocket>
#include <QtConcurrent>
#include <QtTest>

#include <sys/resource.h>

#include <memory>
#include <vector>

namespace {

/// Asks the instance from another thread (send() blocks) while this thread's loop serves.
std::optional<QJsonObject> askWhileServing(const QString& dataDir, const QJsonObject& request)
{
    QFutureWatcher<std::optional<QJsonObject>> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([dataDir, request] { return SingleInstance::send(dataDir, request, 5000); }));
    loop.exec();
    return watcher.result();
}

QJsonObject status()
{
    return {{QStringLiteral("request"), QStringLiteral("status")}};
}

} // namespace

/// The running instance's socket against a peer of the same user that misbehaves: it keeps
/// answering, and what a peer can make it hold stays bounded.
class TestSingleInstance : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataHome> m_home;
    std::unique_ptr<SingleInstance> m_instance;

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TempDataHome>();
        m_instance = std::make_unique<SingleInstance>(m_home->dataDir());
        QVERIFY(m_instance->acquire());
        m_instance->handle(QStringLiteral("status"), [](const QJsonObject&) {
            return QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("running"), true}};
        });
    }
    void cleanup()
    {
        m_instance.reset();
        m_home.reset();
    }

    void aLineWithoutEndIsCutOff()
    {
        QLocalSocket peer;
        peer.connectToServer(SingleInstance::socketPath(m_home->dataDir()));
        QVERIFY(peer.waitForConnected(2000));
        // 100 MB without a newline, a megabyte at a time while the instance reads.
        const QByteArray chunk(1 << 20, 'x');
        qint64 sent = 0;
        while (sent < 100LL << 20 && peer.state() == QLocalSocket::ConnectedState) {
            peer.write(chunk);
            sent += chunk.size();
            while (peer.bytesToWrite() > 0 && peer.state() == QLocalSocket::ConnectedState) {
                peer.waitForBytesWritten(10);
                QCoreApplication::processEvents();
            }
        }
        QTRY_COMPARE(peer.state(), QLocalSocket::UnconnectedState);
        QVERIFY2(sent <= 8LL << 20, qPrintable(QStringLiteral("%1 bytes went in before the cut").arg(sent)));
        QCOMPARE(askWhileServing(m_home->dataDir(), status()).value_or(QJsonObject()).value(QStringLiteral("ok")),
                 QJsonValue(true));
    }

    void aSlowAnswerIsNotCutOff()
    {
        // The request came in time; its answer (a save to disk, say) takes longer than the 5 s a
        // request has to arrive in.
        m_instance->handleAsync(QStringLiteral("slow"), [](QJsonObject) -> QCoro::Task<QJsonObject> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(5500));
            co_return QJsonObject{{QStringLiteral("ok"), true}};
        });
        QLocalSocket peer;
        peer.connectToServer(SingleInstance::socketPath(m_home->dataDir()));
        QVERIFY(peer.waitForConnected(2000));
        peer.write("{\"request\": \"slow\"}\n");
        QTRY_VERIFY_WITH_TIMEOUT(peer.canReadLine() || peer.state() != QLocalSocket::ConnectedState, 10000);
        QCOMPARE(QJsonDocument::fromJson(peer.readLine()).object().value(QStringLiteral("ok")), QJsonValue(true));
    }

    void notJsonGetsAnError_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("error");
        QTest::newRow("not JSON") << QByteArray("{\"request\": \"status\"\n") << "not a request";
        QTest::newRow("an array") << QByteArray("[1, 2]\n") << "not a request";
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\n", 4) << "not a request";
        QTest::newRow("unknown name") << QByteArray("{\"request\": \"format disk\"}\n") << "unknown request";
    }
    void notJsonGetsAnError()
    {
        QFETCH(QByteArray, request);
        QFETCH(QString, error);
        QLocalSocket peer;
        peer.connectToServer(SingleInstance::socketPath(m_home->dataDir()));
        QVERIFY(peer.waitForConnected(2000));
        peer.write(request);
        QTRY_VERIFY(peer.canReadLine());
        const QJsonObject answer = QJsonDocument::fromJson(peer.readLine()).object();
        QCOMPARE(answer.value(QStringLiteral("ok")), QJsonValue(false));
        QCOMPARE(answer.value(QStringLiteral("error")).toString(), error);
    }

    void aThousandHeldConnectionsDoNotLockTheOwnerOut()
    {
        // The peer's ends and the instance's must both fit under the descriptor limit.
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
        setrlimit(RLIMIT_NOFILE, &files);
        if (files.rlim_cur < 2100)
            QSKIP("too few file descriptors allowed here");

        std::vector<std::unique_ptr<QLocalSocket>> held;
        for (int n = 0; n < 1000; ++n) {
            auto peer = std::make_unique<QLocalSocket>();
            peer->connectToServer(SingleInstance::socketPath(m_home->dataDir()));
            QVERIFY(peer->waitForConnected(2000));
            held.push_back(std::move(peer));
            QCoreApplication::processEvents(); // the instance takes them in as they come
        }
        QCoreApplication::processEvents();
        const auto answer = askWhileServing(m_home->dataDir(), status());
        QVERIFY2(answer.has_value(), "the owner must still be answered");
        QCOMPARE(answer->value(QStringLiteral("running")), QJsonValue(true));
        // The instance kept only its newest few; the rest were closed on the peer.
        const auto open = std::count_if(held.begin(), held.end(), [](const auto& peer) {
            peer->waitForReadyRead(0); // take in the close
            return peer->state() == QLocalSocket::ConnectedState;
        });
        QVERIFY2(open <= 40, qPrintable(QString::number(open)));
        // And the ones left waiting without a request are closed after a while.
        QTRY_VERIFY_WITH_TIMEOUT(std::none_of(held.begin(), held.end(), [](const auto& peer) {
                                     peer->waitForReadyRead(0);
                                     return peer->state() == QLocalSocket::ConnectedState;
                                 }),
                                 10000);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
