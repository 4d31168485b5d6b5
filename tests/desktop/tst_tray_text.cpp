#include "desktop/tray_text.h"

#include <QtTest>

namespace {

QStringList labelsOf(const TrayMenu& items)
{
    QStringList labels;
    for (const TrayMenuItem& item : items)
        labels << (item.isSeparator() ? QStringLiteral("---") : item.label);
    return labels;
}

} // namespace

class TestTrayText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("bits");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("guide");
        QTest::newRow("total") << int(IconMode::total) << false << "↓ 1.2 MB/s  ↑ 35 KB/s"
                               << "↓ 999 MB/s  ↑ 999 MB/s";
        QTest::newRow("download") << int(IconMode::download) << false << "↓ 1.2 MB/s"
                                  << "↓ 999 MB/s";
        QTest::newRow("upload") << int(IconMode::upload) << false << "↑ 35 KB/s"
                                << "↑ 999 MB/s";
        QTest::newRow("bits") << int(IconMode::total) << true << "↓ 10 Mbps  ↑ 287 Kbps"
                              << "↓ 999 Mbps  ↑ 999 Mbps";
    }
    void text()
    {
        QFETCH(int, mode);
        QFETCH(bool, bits);
        QFETCH(QString, label);
        QFETCH(QString, guide);
        const double rx = 1.2 * 1024 * 1024;
        const double tx = 35 * 1024;
        const TrayReading tray{IconMode(mode), bits, rx, tx};
        QCOMPARE(tray.label(), label);
        QCOMPARE(tray.guide(), guide);
        const QString tooltip = bits ? QStringLiteral("Korvane\n↓ 10 Mbps   ↑ 287 Kbps")
                                     : QStringLiteral("Korvane\n↓ 1.2 MB/s   ↑ 35 KB/s");
        QCOMPARE(tray.tooltip(), tooltip);
        // The network's name beside its kind, when it has one.
        const TrayReading named{IconMode(mode), bits, rx, tx, QStringLiteral("wifi"), QStringLiteral("Home")};
        QCOMPARE(named.tooltip(), tooltip + QStringLiteral("\nWi‑Fi · Home"));
    }

    void menu()
    {
        const DailyUsage today{QStringLiteral("2026-03-15"), 1024 * 1024, 64 * 1024, 0, 0};
        const TrayMenu items = trayMenuItems(today, false, true);
        QCOMPARE(labelsOf(items),
                 (QStringList{QStringLiteral("Today: 1.1 MB"),
                              QStringLiteral("Wi\u2011Fi & Ethernet: 1.1 MB   ↓ 1.0 MB  ↑ 64 KB"),
                              QStringLiteral("---"), QStringLiteral("Open Korvane"), QStringLiteral("Start at login"),
                              QStringLiteral("---"), QStringLiteral("Quit Korvane")}));
        QCOMPARE(items[0].id, TrayMenuId::today);
        QVERIFY(!items[0].enabled);
        QVERIFY(items[3].enabled);
        QCOMPARE(items[3].checked, std::nullopt);
        QCOMPARE(items[4].checked, std::optional(true));
        QCOMPARE(items[6].id, TrayMenuId::quit);
        QCOMPARE(trayMenuItems(today, false, false)[4].checked, std::optional(false));
    }

    void mobileRow_data()
    {
        QTest::addColumn<qint64>("mobileRx");
        QTest::addColumn<bool>("mobileInterface");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no traffic, no modem") << qint64(0) << false << false;
        QTest::newRow("one byte") << qint64(1) << false << true;
        QTest::newRow("a modem present") << qint64(0) << true << true;
    }
    void mobileRow()
    {
        QFETCH(qint64, mobileRx);
        QFETCH(bool, mobileInterface);
        QFETCH(bool, shown);
        const TrayMenu items = trayMenuItems({QStringLiteral("2026-03-15"), 0, 0, mobileRx, 0}, mobileInterface, false);
        QCOMPARE(labelsOf(items).contains(QStringLiteral("Mobile: %1 B").arg(mobileRx)), shown);
        QCOMPARE(items.size(), shown ? 8 : 7);
    }

    void budgetRowUnderTheUsageRows()
    {
        const DailyUsage today{QStringLiteral("2026-03-15"), 0, 0, 5, 0};
        const TrayMenu items = trayMenuItems(today, false, false, QStringLiteral("Budget: 5 B of 10 B (50 %)"));
        QCOMPARE(items.size(), 9);
        QCOMPARE(items[3].id, TrayMenuId::budget);
        QCOMPARE(items[3].label, QStringLiteral("Budget: 5 B of 10 B (50 %)"));
        QVERIFY(!items[3].enabled);
        QVERIFY(items[4].isSeparator());
    }
};

QTEST_GUILESS_MAIN(TestTrayText)
#include "tst_tray_text.moc"
