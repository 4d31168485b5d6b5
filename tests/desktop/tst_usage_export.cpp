#include "desktop/usage_export.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDay = QStringLiteral("2026-03-10");
const KnownNetwork kHome{QStringLiteral("home"), QStringLiteral("Home"), QStringLiteral("wifi")};
const KnownNetwork kHotspot{QStringLiteral("hotspot"), QStringLiteral("Phone"), QStringLiteral("wifi")};

/// A network's bytes on the test's day, on the side they were counted on.
struct Counted {
    KnownNetwork network;
    qint64 rx;
    qint64 tx;
    CountedAs side = CountedAs::wifiEthernet;
};

UsageExportRow rowOf(const KnownNetwork& network, std::optional<bool> mobile, qint64 rx, qint64 tx)
{
    KnownNetwork seen = network;
    if (!seen.id.isEmpty())
        seen.firstSeen = seen.lastSeen = kDay;
    return {kDay, seen, mobile, rx, tx};
}

const KnownNetwork kRest;

} // namespace

Q_DECLARE_METATYPE(DailyUsage)
Q_DECLARE_METATYPE(QList<Counted>)
Q_DECLARE_METATYPE(QList<UsageExportRow>)

class TestUsageExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsAddUpToTheDay_data()
    {
        // The day's totals are as they were counted, and so are the networks' sides.
        const auto mobile = CountedAs::mobile;
        QTest::addColumn<DailyUsage>("total");
        QTest::addColumn<QList<Counted>>("networks");
        QTest::addColumn<bool>("onlyHome");
        QTest::addColumn<QList<UsageExportRow>>("rows");
        QTest::newRow("before networks were told apart")
            << DailyUsage{kDay, 10, 1, 5, 0} << QList<Counted>{} << false
            << QList<UsageExportRow>{rowOf(kRest, false, 10, 1), rowOf(kRest, true, 5, 0)};
        QTest::newRow("networks hold the whole day")
            << DailyUsage{kDay, 30, 3, 7, 1} << QList<Counted>{{kHome, 30, 3}, {kHotspot, 7, 1, mobile}} << false
            << QList<UsageExportRow>{rowOf(kHome, false, 30, 3), rowOf(kHotspot, true, 7, 1)};
        QTest::newRow("a forgotten network's bytes are the rest")
            << DailyUsage{kDay, 50, 5, 7, 0} << QList<Counted>{{kHome, 30, 3}} << false
            << QList<UsageExportRow>{rowOf(kHome, false, 30, 3), rowOf(kRest, false, 20, 2), rowOf(kRest, true, 7, 0)};
        QTest::newRow("a network counted on both sides that day: a row for each")
            << DailyUsage{kDay, 40, 4, 5, 1} << QList<Counted>{{kHotspot, 40, 4}, {kHotspot, 5, 1, mobile}} << false
            << QList<UsageExportRow>{rowOf(kHotspot, false, 40, 4), rowOf(kHotspot, true, 5, 1)};
        QTest::newRow("networks holding more of a side than the day: the rest told as a whole")
            << DailyUsage{kDay, 60, 6, 0, 0} << QList<Counted>{{kHotspot, 40, 4, mobile}} << false
            << QList<UsageExportRow>{rowOf(kHotspot, true, 40, 4), rowOf(kRest, std::nullopt, 20, 2)};
        QTest::newRow("one network: no rest")
            << DailyUsage{kDay, 50, 5, 7, 0} << QList<Counted>{{kHome, 30, 3}, {kHotspot, 7, 0, mobile}} << true
            << QList<UsageExportRow>{rowOf(kHome, false, 30, 3)};
    }
    void rowsAddUpToTheDay()
    {
        QFETCH(DailyUsage, total);
        QFETCH(QList<Counted>, networks);
        QFETCH(bool, onlyHome);
        QFETCH(QList<UsageExportRow>, rows);
        QTemporaryDir dir;
        NetworkUsageStore store(dir.filePath(QStringLiteral("usage-networks.json")));
        for (const Counted& counted : networks)
            store.add(kDay, counted.network, counted.rx, counted.tx, counted.side);
        const QList<UsageExportRow> got = usageByDayAndNetwork(
            {total}, store, kDay, kDay, onlyHome ? std::optional<QSet<QString>>({kHome.id}) : std::nullopt);
        if (got != rows) {
            for (const UsageExportRow& row : got)
                qWarning() << row.network.id << row.mobile.has_value() << row.mobile.value_or(false) << row.rx << row.tx;
        }
        QCOMPARE(got, rows);
    }

    void daysOfEitherListAreWalkedInOrder()
    {
        // A day only the usage file has, one only the networks have (its totals not yet saved).
        QTemporaryDir dir;
        NetworkUsageStore store(dir.filePath(QStringLiteral("usage-networks.json")));
        store.add(QStringLiteral("2026-03-02"), kHome, 4, 0);
        store.add(QStringLiteral("2026-03-03"), kHome, 9, 9);
        const QList<UsageExportRow> rows = usageByDayAndNetwork(
            {DailyUsage{QStringLiteral("2026-03-01"), 1, 0, 0, 0}, DailyUsage{QStringLiteral("2026-03-02"), 4, 0, 0, 0}},
            store, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"), std::nullopt);
        QStringList days;
        for (const UsageExportRow& row : rows)
            days << row.day + u':' + row.network.id;
        QCOMPARE(days, (QStringList{QStringLiteral("2026-03-01:"), QStringLiteral("2026-03-02:home")}));
    }

    void csv()
    {
        const QByteArray text = usageCsv({rowOf(kHome, false, 30, 3), rowOf(kHotspot, true, 7, 1),
                                          rowOf(kRest, std::nullopt, 2, 0)});
        QCOMPARE(text, QByteArray("date,network_id,network_name,network_type,counts_as,received_bytes,sent_bytes\r\n"
                                  "2026-03-10,home,Home,wifi,wifi_ethernet,30,3\r\n"
                                  "2026-03-10,hotspot,Phone,wifi,mobile,7,1\r\n"
                                  "2026-03-10,,,,,2,0\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestUsageExport)
#include "tst_usage_export.moc"
