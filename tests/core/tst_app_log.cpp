#include "core/app_log.h"
#include "support/temp_data_home.h"

#include <QCoro/QCoroTimer>
#include <QtTest>

#include <thread>

namespace {

const QDateTime kNow = QDateTime(QDate(2026, 5, 14), QTime(9, 3, 7, 412));
const QString kStamp = QStringLiteral("05-14 09:03:07.412");
const QString kMarker = QStringLiteral("─── previous session ends ───");

QString stamped(QChar level, const QString& text)
{
    return kStamp + u' ' + level + u' ' + text;
}

QStringList numbered(int count, const QString& prefix = QStringLiteral("old "))
{
    QStringList lines;
    for (int n = 1; n <= count; ++n)
        lines << prefix + QString::number(n);
    return lines;
}

QByteArray fileOf(const QStringList& lines)
{
    return lines.isEmpty() ? QByteArray() : (lines.join(u'\n') + u'\n').toUtf8();
}

} // namespace

class TestAppLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstLine()
    {
        AppLog log(fixedClock(kNow));
        log.i(QStringLiteral("App start (release)"));
        QCOMPARE(log.lines(), QStringList{QStringLiteral("05-14 09:03:07.412 I App start (release)")});
    }

    void lineFeedsMakeStampedLines()
    {
        AppLog log(fixedClock(kNow));
        log.w(QStringLiteral("one\ntwo\n"));
        QCOMPARE(log.lines(), (QStringList{stamped(u'W', QStringLiteral("one")), stamped(u'W', QStringLiteral("two")),
                                           stamped(u'W', QString())}));
    }

    void lineCap_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("stored");
        QTest::newRow("500 kept whole") << 500 << 500;
        QTest::newRow("501 cut") << 501 << 501;
        QTest::newRow("2000 cut") << 2000 << 501;
    }
    void lineCap()
    {
        QFETCH(int, length);
        QFETCH(int, stored);
        AppLog log(fixedClock(kNow));
        const int textLength = length - int(stamped(u'I', QString()).size());
        log.i(QString(textLength, u'x'));
        const QString line = log.lines().constFirst();
        QCOMPARE(line.size(), stored);
        QCOMPARE(line.endsWith(u'…'), length > 500);
    }

    void errorWithStack()
    {
        AppLog log(fixedClock(kNow));
        QStringList stack;
        for (int n = 1; n <= 40; ++n)
            stack << (n == 3 ? QStringLiteral("   ") : QStringLiteral("#%1 frame").arg(n));
        log.e(QStringLiteral("Saving failed"), QStringLiteral("disk full"), stack.join(u'\n'));
        QStringList expected{stamped(u'E', QStringLiteral("Saving failed: disk full"))};
        for (int n = 1; n <= 12; ++n) {
            if (n != 3) // blank, skipped, but it still counts toward the twelve
                expected << QStringLiteral("    #%1 frame").arg(n);
        }
        QCOMPARE(log.lines(), expected);
    }

    void previousRun_data()
    {
        QTest::addColumn<QVariant>("previous"); // a QStringList, or invalid for no file
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no file") << QVariant() << QStringList();
        QTest::newRow("empty file") << QVariant(QStringList()) << QStringList{kMarker};
        QTest::newRow("3 lines") << QVariant(numbered(3)) << (numbered(3) << kMarker);
        QTest::newRow("1000 lines") << QVariant(numbered(1000)) << (numbered(1000).mid(700) << kMarker);
        QTest::newRow("long line") << QVariant(QStringList{QString(600, u'y')})
                                   << QStringList{QString(500, u'y') + u'…', kMarker};
    }
    void previousRun()
    {
        QFETCH(QVariant, previous);
        QFETCH(QStringList, expected);
        TempDataHome home;
        if (previous.isValid())
            home.write(QStringLiteral("app_log.txt"), fileOf(previous.toStringList()));
        AppLog log(fixedClock(kNow));
        log.init(home.dataDir());
        QVERIFY(log.isFileBacked());
        QCOMPARE(log.lines(), expected);
    }

    void oldestCarriedOverLinesGoFirst()
    {
        TempDataHome home;
        home.write(QStringLiteral("app_log.txt"), fileOf(numbered(300)));
        AppLog log(fixedClock(kNow));
        log.init(home.dataDir());
        for (int n = 0; n < 350; ++n)
            log.i(QStringLiteral("new"));
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 600);
        QCOMPARE(lines.first(), QStringLiteral("old 52"));
        QCOMPARE(lines.at(249), kMarker);
    }

    void writesWholeBufferAfterQuietPeriod()
    {
        TempDataHome home;
        home.write(QStringLiteral("app_log.txt"), fileOf(numbered(2)));
        AppLog log(fixedClock(kNow));
        log.init(home.dataDir());
        const QString path = log.filePath();
        QCOMPARE(readAll(path), fileOf(numbered(2))); // opening writes nothing

        log.i(QStringLiteral("first"));
        QTest::qWait(AppLog::kWriteDelayMs / 2);
        log.i(QStringLiteral("second")); // restarts the delay
        QTest::qWait(AppLog::kWriteDelayMs * 3 / 4);
        QCOMPARE(readAll(path), fileOf(numbered(2))); // still within 2 s of the last line
        QTRY_COMPARE_WITH_TIMEOUT(readAll(path), fileOf(log.lines()), 5000);
    }

    void errorsAreWrittenAtOnce()
    {
        TempDataHome home;
        AppLog log(fixedClock(kNow));
        log.init(home.dataDir());
        log.e(QStringLiteral("Boom"), QStringLiteral("bad"));
        QTRY_COMPARE_WITH_TIMEOUT(readAll(log.filePath()), fileOf(log.lines()), 500);
    }

    void memoryOnlyWhenFolderCannotBeMade()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("file"));
        QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
        AppLog log(fixedClock(kNow));
        log.init(blocker + QStringLiteral("/data"));
        QVERIFY(!log.isFileBacked());
        log.e(QStringLiteral("Boom"), QStringLiteral("bad"));
        QCOMPARE(log.lines().size(), 1);
        QTest::qWait(50);
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QStringLiteral("file")});
    }

    void qtMessagesAndUncaughtErrorsReachTheLog()
    {
        AppLog& log = AppLog::instance();
        log.installHooks();
        const qsizetype before = log.lines().size();
        qDebug("a debug print");
        qWarning("a warning");
        std::thread([] { qInfo("from a worker"); }).join();
        QCoreApplication::processEvents();

        QTimer::singleShot(0, [] { throw std::runtime_error("escaped a handler"); });
        runDetached([]() -> QCoro::Task<void> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            throw std::runtime_error("escaped a coroutine");
        }());
        QTRY_VERIFY(log.lines().size() >= before + 5);
        const QStringList added = log.lines().mid(before);
        QVERIFY(added.at(0).endsWith(QStringLiteral(" I a debug print")));
        QVERIFY(added.at(1).endsWith(QStringLiteral(" E Qt error (default): a warning")));
        QVERIFY(added.at(2).endsWith(QStringLiteral(" I from a worker")));
        auto logged = [&added](const char* ending) {
            return std::any_of(added.begin(), added.end(),
                               [ending](const QString& line) { return line.endsWith(QLatin1String(ending)); });
        };
        QVERIFY(logged(" E Uncaught error: escaped a handler"));
        QVERIFY(logged(" E Uncaught error: escaped a coroutine"));
    }
};

int main(int argc, char** argv)
{
    GuardedApplication<QCoreApplication> app(argc, argv);
    TestAppLog test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_app_log.moc"
