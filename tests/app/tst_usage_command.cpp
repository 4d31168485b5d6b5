#include "support/korvane_process.h"
#include "support/temp_data_home.h"

#include <QtTest>

namespace {

KorvaneRun usage(const QStringList& arguments)
{
    return runKorvane(QStringList{QStringLiteral("usage")} + arguments);
}

const QByteArray kFile =
    R"({"2026-03-01":[1,2,3,4],"2026-03-09":[1048576,65536,0,0],"2026-03-10":[5368709120,0,2048,1]})";

} // namespace

class TestUsageCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void json()
    {
        TempDataHome home;
        home.write(QStringLiteral("usage.json"), kFile);
        const KorvaneRun run = usage({QStringLiteral("--from"), QStringLiteral("2026-03-02"), QStringLiteral("--to"),
                                      QStringLiteral("2026-03-10"), QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject expected = QJsonDocument::fromJson(R"({
            "from": "2026-03-02", "to": "2026-03-10",
            "days": [{"day": "2026-03-09", "wifiRx": 1048576, "wifiTx": 65536, "mobileRx": 0, "mobileTx": 0},
                     {"day": "2026-03-10", "wifiRx": 5368709120, "wifiTx": 0, "mobileRx": 2048, "mobileTx": 1}],
            "total": {"wifiRx": 5369757696, "wifiTx": 65536, "mobileRx": 2048, "mobileTx": 1}})")
                                         .object();
        QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).object(), expected);
        QVERIFY(run.out.indexOf(QStringLiteral("\"from\"")) < run.out.indexOf(QStringLiteral("\"days\"")));
    }

    void table()
    {
        TempDataHome home;
        home.write(QStringLiteral("usage.json"), kFile);
        const KorvaneRun run = usage({QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                      QStringLiteral("2026-03-09")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("Wi\u2011Fi & Ethernet")), qPrintable(run.out));
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.at(lines.size() - 3).simplified(), QStringLiteral("2026-03-01 1 B 2 B 3 B 4 B"));
        QCOMPARE(lines.at(lines.size() - 2).simplified(), QStringLiteral("2026-03-09 1.0 MB 64 KB 0 B 0 B"));
        QCOMPARE(lines.last().simplified(), QStringLiteral("Total 1.0 MB 64 KB 3 B 4 B"));
    }

    void defaultsToTheLastSevenDays()
    {
        TempDataHome home;
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString weekAgo = QDate::currentDate().addDays(-7).toString(QStringLiteral("yyyy-MM-dd"));
        home.write(QStringLiteral("usage.json"),
                   QStringLiteral(R"({"%1":[9,0,0,0],"%2":[5,0,0,0]})").arg(weekAgo, today).toUtf8());
        const KorvaneRun run = usage({QStringLiteral("--json")});
        const QJsonObject result = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(result.value(QStringLiteral("to")).toString(), today);
        QCOMPARE(result.value(QStringLiteral("from")).toString(),
                 QDate::currentDate().addDays(-6).toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(result.value(QStringLiteral("total")).toObject().value(QStringLiteral("wifiRx")).toInteger(), 5);
    }

    void noFileMeansNoDays()
    {
        TempDataHome home;
        const KorvaneRun run = usage({QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("days")).toArray().isEmpty());
        QVERIFY(!QFile::exists(QDir(home.dataDir()).filePath(QStringLiteral("usage.json"))));
    }

    void badDates_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("month 13") << QStringList{QStringLiteral("--from"), QStringLiteral("2026-13-01")};
        QTest::newRow("not a date") << QStringList{QStringLiteral("--to"), QStringLiteral("yesterday")};
        QTest::newRow("short") << QStringList{QStringLiteral("--to"), QStringLiteral("2026-3-1")};
        QTest::newRow("from after to") << QStringList{QStringLiteral("--from"), QStringLiteral("2026-03-02"),
                                                      QStringLiteral("--to"), QStringLiteral("2026-03-01")};
        QTest::newRow("missing value") << QStringList{QStringLiteral("--from")};
    }
    void badDates()
    {
        QFETCH(QStringList, arguments);
        TempDataHome home;
        const KorvaneRun run = usage(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.startsWith(QStringLiteral("korvane usage: ")));
        QVERIFY(run.out.isEmpty());
    }

    void damagedFileIsReportedAndLeftAlone()
    {
        TempDataHome home;
        const QString path = home.write(QStringLiteral("usage.json"), "{\"2026-03-01\":[1,\"x\",3,4]}");
        const KorvaneRun run = usage({});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("damaged")), qPrintable(run.err));
        QCOMPARE(readAll(path), QByteArray("{\"2026-03-01\":[1,\"x\",3,4]}"));
        QCOMPARE(QDir(home.dataDir()).entryList(QDir::Files), QStringList{QStringLiteral("usage.json")});
    }
};

QTEST_GUILESS_MAIN(TestUsageCommand)
#include "tst_usage_command.moc"
