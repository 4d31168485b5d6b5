/*
 * Runs `korvane top` for one or two seconds and checks its JSON stream, its plain table and its
 * refusal of bad arguments. The traffic is whatever the machine moves meanwhile, so the tests
 * check relations between figures and fixed texts, not amounts.
 */
#include "support/korvane_process.h"

#include <QtTest>

class TestTopCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneDocumentASecond()
    {
        const KorvaneRun run = runKorvane({QStringLiteral("top"), QStringLiteral("--seconds"), QStringLiteral("2"),
                                           QStringLiteral("--json")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        // One document per line and per second, so two seconds give two lines. The empty piece
        // after the last newline has been dropped by the split.
        QCOMPARE(lines.size(), 2);
        for (const QString& line : lines) {
            const QJsonObject document = QJsonDocument::fromJson(line.toUtf8()).object();
            // The measured length may stray from a full second, hence the loose lower bound.
            QVERIFY(document.value(QStringLiteral("seconds")).toDouble() > 0.5);
            QVERIFY(document.value(QStringLiteral("apps")).isArray());
            // What the apps moved and Other add up to what the interfaces counted.
            qint64 rx = document.value(QStringLiteral("other")).toObject().value(QStringLiteral("rx_bytes")).toInteger();
            for (const QJsonValue app : document.value(QStringLiteral("apps")).toArray())
                rx += app.toObject().value(QStringLiteral("rx_bytes")).toInteger();
            const qint64 counted =
                document.value(QStringLiteral("interfaces")).toObject().value(QStringLiteral("rx_bytes")).toInteger();
            // With 1200 bytes on the interfaces and 1000 from apps, Other is 200 and the sums
            // agree. With 900 on the interfaces Other stays at 0 instead of -100, and 1000 exceeds
            // 900.
            QVERIFY2(rx >= counted, qPrintable(line)); // more only where Other would go negative
        }
    }

    void table()
    {
        const KorvaneRun run = runKorvane({QStringLiteral("top"), QStringLiteral("--seconds"), QStringLiteral("1")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.startsWith(QStringLiteral("Application")));
        QVERIFY(run.out.contains(QStringLiteral("Other (UDP, system, other users)")));
        QVERIFY(!run.out.contains(QStringLiteral("\x1b["))); // no screen codes off a terminal
    }

    // A number out of range, a value that is no number and a stray word must all end in exit code
    // 2 with the hint to the help.
    void mistakes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no seconds") << QStringList{"top", "--seconds", "0"};
        QTest::newRow("seconds as text") << QStringList{"top", "--seconds", "soon"};
        QTest::newRow("an argument") << QStringList{"top", "firefox"};
    }
    void mistakes()
    {
        QFETCH(QStringList, arguments);
        const KorvaneRun run = runKorvane(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(QStringLiteral("Try 'korvane top --help'")));
    }
};

QTEST_GUILESS_MAIN(TestTopCommand)
#include "tst_top_command.moc"
