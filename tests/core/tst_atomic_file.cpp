#include "core/atomic_file.h"
#include "support/scratch_mount.h"
#include "support/temp_data_home.h"

#include <QtTest>

#include <QRandomGenerator>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The content of save number `seq`: JSON whose body can be checked against its number, and
/// large enough (8–72 KiB) that a torn write would show.
QByteArray contentFor(qint64 seq)
{
    const int size = 8192 + int(seq * 7919 % 65536);
    const QByteArray fill = QByteArray::number(seq % 10).repeated(size);
    return "{\"seq\": " + QByteArray::number(seq) + ", \"fill\": \"" + fill + "\"}\n";
}

/// Saves contentFor(start), contentFor(start + 1), … to `path`, printing each number once saved.
int runWriter(const QString& path, qint64 start)
{
    for (qint64 seq = start;; ++seq) {
        if (!writeFileAtomically(path, contentFor(seq)))
            return 1;
        std::printf("%lld\n", static_cast<long long>(seq));
        std::fflush(stdout);
    }
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void replacesWholeFileAndKeepsItsMode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.json"));
        QVERIFY(writeFileAtomically(path, "old"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        const WriteResult result = writeFileAtomically(path, "new content");
        QVERIFY2(result, qPrintable(result.error));
        QCOMPARE(readAll(path), QByteArray("new content"));
        struct stat status {
        };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0600u);
        QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));
    }

    void missingFolderReportsFailure()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("absent/data.json"));
        const WriteResult result = writeFileAtomically(path, "x");
        QVERIFY(!result);
        QVERIFY2(result.error.contains(path), qPrintable(result.error));
    }

    void leftoverTemporaryLinkIsNotFollowed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.json"));
        const QString victim = dir.filePath(QStringLiteral("victim"));
        QVERIFY(writeFileAtomically(victim, "keep me"));
        QVERIFY(QFile::link(victim, path + QStringLiteral(".tmp")));
        QVERIFY(writeFileAtomically(path, "data"));
        QCOMPARE(readAll(victim), QByteArray("keep me"));
        QCOMPARE(readAll(path), QByteArray("data"));
    }

    void queuedSavesLandInOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.json"));
        QList<QFuture<WriteResult>> saves;
        for (int n = 0; n < 40; ++n)
            saves << writeFileAtomicallyAsync(path, contentFor(n));
        waitForPendingWrites();
        for (const auto& save : saves)
            QVERIFY(save.result());
        QCOMPARE(readAll(path), contentFor(39));
    }

    void faults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("disk full") << "full";
        QTest::newRow("read-only") << "readonly";
    }
    void faults()
    {
        QFETCH(QString, fault);
        QTemporaryDir dir;
        ScratchMount scratch(dir.path());
        if (!scratch.mounted())
            QSKIP("needs root and a tmpfs mount for a real full or read-only disk");
        const QString path = dir.filePath(QStringLiteral("usage.json"));
        const QByteArray old = contentFor(1).left(20000);
        QVERIFY(writeFileAtomically(path, old));
        QByteArray replacement = contentFor(2).left(20000);
        if (fault == u"full")
            replacement = QByteArray(200'000, 'x'); // more than the 44 KiB left
        else
            QVERIFY(scratch.makeReadOnly());

        const WriteResult result = writeFileAtomically(path, replacement);
        QVERIFY(!result);
        qInfo("%s: %s", qPrintable(fault), qPrintable(result.error));
        QCOMPARE(readAll(path), old);
        QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));
    }

    /// Kills a writer at random moments until it has made 1,000 saves; after every kill the file
    /// must be whole and be either the last save the writer confirmed or the one it was making.
    void survivesKillsDuringSaves()
    {
        QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/kill-XXXXXX")); // a real disk, not tmpfs
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("data.json"));
        QVERIFY(writeFileAtomically(path, contentFor(0)));
        qint64 confirmed = 0;
        int kills = 0;
        int inFlightFound = 0;
        QRandomGenerator random(20261216);
        while (confirmed < 1000) {
            QProcess writer;
            writer.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--writer"), path, QString::number(confirmed + 1)});
            QVERIFY(writer.waitForStarted());
            // The kill lands at a random moment of its saving, however long the writer takes to
            // start (a sanitized build spends most of a kill's window on start-up).
            QVERIFY(writer.waitForReadyRead(30000));
            QThread::usleep(random.bounded(2000, 40000));
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished());
            ++kills;
            const QList<QByteArray> acknowledged = writer.readAllStandardOutput().split('\n');
            for (const QByteArray& line : acknowledged) {
                if (!line.isEmpty())
                    confirmed = line.toLongLong();
            }
            const QByteArray content = readAll(path);
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(content, &error);
            QVERIFY2(error.error == QJsonParseError::NoError, "file torn by a kill");
            const qint64 seq = document.object().value(QStringLiteral("seq")).toInteger();
            QVERIFY2(seq == confirmed || seq == confirmed + 1,
                     qPrintable(QStringLiteral("found save %1 after %2 was confirmed").arg(seq).arg(confirmed)));
            QCOMPARE(content, contentFor(seq));
            if (seq == confirmed + 1) {
                ++inFlightFound; // the rename landed just before the kill
                confirmed = seq;
            }
        }
        qInfo("%lld saves, %d kills, %d kills between rename and confirmation, no torn file", confirmed, kills,
              inFlightFound);
    }
};

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--writer") == 0)
        return runWriter(QString::fromLocal8Bit(argv[2]), std::atoll(argv[3]));
    QCoreApplication app(argc, argv);
    TestAtomicFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atomic_file.moc"
