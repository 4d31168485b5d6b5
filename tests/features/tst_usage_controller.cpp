/*
 * Drives a UsageController through a UsageFeed and compares the figures, labels and texts that
 * come out; the table's text helpers and the donut's arc arithmetic are called directly. A typical
 * test stores days in the feed, starts it on a fixed date, calls the controller and reads its
 * public state. What is stored before start() belongs to the first load, while later changes show
 * after a refresh or a settings change. Slots ending in _data supply the rows that Qt Test runs
 * the matching slot over. Feeds are local to their test, so no figures carry over.
 */
#include "core/format.h"
#include "features/usage/usage_controller.h"
#include "features/usage/usage_donut.h"

#include "support/temp_data_home.h"
#include "support/usage_feed.h"

#include <QCoro/QCoroTimer>
#include <QtTest>

/// The usage page's controller over a feed of stored days: what the chart and the table are
/// made of, the custom range's limits, midnight, the refresh triggers and the budget's line.
/// (The page's wiring — superseded loads, selection, chips, sorting — is under Qt Quick Test.)
class TstUsageController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Besides real text, the expected labels hold two markers: "*" accepts any label that is not
    // empty, and an empty string demands an empty label. The thinned row can so pin where labels
    // stand without spelling them all out.
    void barLabels_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("labels");
        // Puts "*" at 0, step, 2·step and so on, then writes last into the final place, which need
        // not fall on a step. every(40, 6, "10") marks 0, 6, 12, 18, 24, 30 and 36 and puts "10"
        // at 39. n must be at least 1.
        auto every = [](int n, int step, const QString& last) {
            QStringList labels(n);
            for (int i = 0; i < n; i += step)
                labels[i] = QStringLiteral("*");
            labels[n - 1] = last;
            return labels;
        };
        // 40 days: every ⌈40/7⌉ = 6th bar and the last one.
        QStringList forty = every(40, 6, QStringLiteral("10"));
        forty[0] = QStringLiteral("1");
        QTest::newRow("40 days") << "2026-11-01" << "2026-12-10" << forty;
        QTest::newRow("25 days, all labelled")
            << "2026-11-01" << "2026-11-25"
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13",
                           "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25"};
        // These ends are more than 62 days apart, so the bars are months: six, labelled by
        // initial, with December present though it stops at the 17th.
        QTest::newRow("by month") << "2026-07-01" << "2026-12-17" << QStringList{"J", "A", "S", "O", "N", "D"};
    }
    void barLabels()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, labels);
        UsageFeed feed;
        feed.start(QStringLiteral("2026-12-17"));
        UsageController& usage = *feed.usage();
        usage.pickCustomKeys(from, to);
        const auto& bars = usage.bars()->rows();
        QCOMPARE(bars.size(), labels.size());
        for (qsizetype i = 0; i < bars.size(); ++i) {
            if (labels[i] == QStringLiteral("*"))
                QVERIFY2(!bars[i].axisLabel.isEmpty(), qPrintable(QString::number(i)));
            else
                QCOMPARE(bars[i].axisLabel, labels[i]);
        }
    }

    void weekBarsAndTheirSegments()
    {
        UsageFeed feed;
        // The order is mobile down, mobile up, Wi‑Fi down, Wi‑Fi up: 400 bytes mobile and 2500
        // Wi‑Fi here. Swapping the pairs would swap the lower and upper segments checked below.
        feed.setDay(QStringLiteral("2026-12-15"), 300, 100, 2000, 500);
        feed.setDay(QStringLiteral("2026-12-17"), 0, 0, 800, 200);
        feed.start(QStringLiteral("2026-12-17"));
        UsageController& usage = *feed.usage();
        // This reference is kept across setFilter(), so the later checks see the rows as they are
        // then. A copy would still show the unfiltered segments.
        const auto& bars = usage.bars()->rows();
        // A week is the seven days ending today, 11 to 17 December, and days without usage have a
        // bar too. Index 4 is therefore the 15th.
        QCOMPARE(bars.size(), 7);
        QCOMPARE(bars[0].axisLabel, QStringLiteral("Fr")); // 11 December
        QCOMPARE(bars[6].axisLabel, QStringLiteral("Th"));
        // Mobile usage in the period: mobile under Wi‑Fi & Ethernet.
        QVERIFY(usage.showNetworks());
        QCOMPARE(bars[4].lower, 400.0);
        QCOMPARE(bars[4].upper, 2500.0);
        QCOMPARE(bars[4].label, QStringLiteral("Tue, 15 Dec: 3 KB"));
        QCOMPARE(usage.barMax(), 2900.0);
        // Wi‑Fi only: the mobile segment goes, the figures are Wi‑Fi's.
        usage.setFilter(UsageController::Filter::Wifi);
        QCOMPARE(bars[4].lower, 0.0);
        QCOMPARE(bars[4].upper, 2500.0);
        QCOMPARE(usage.grandTotal(), 3500.0);
        QCOMPARE(usage.barMax(), 2500.0);
        QCOMPARE(usage.table()->firstHeader(), QStringLiteral("Down"));
        QCOMPARE(usage.table()->firstSum(), 2800.0);
    }

    // The headline moves between three texts: nothing recorded, a prompt to click, and the
    // selected bar's figures. Stored usage has to be loaded before the prompt can replace the
    // first.
    void headline()
    {
        UsageFeed feed;
        feed.start(QStringLiteral("2026-12-17"));
        UsageController& usage = *feed.usage();
        QCOMPARE(usage.headline(), QStringLiteral("No usage recorded in this period"));
        feed.setDay(QStringLiteral("2026-12-16"), 0, 0, 1500000, 2048);
        usage.refresh();
        QCOMPARE(usage.headline(), QStringLiteral("Click a bar for details"));
        usage.select(5);
        QVERIFY(usage.headlineSelected());
        QCOMPARE(usage.headline(), QStringLiteral("Wed, 16 Dec  ·  ↓\u00a01.4\u00a0MB  ↑\u00a02\u00a0KB"));
        usage.select(5); // again: cleared
        QCOMPARE(usage.headline(), QStringLiteral("Click a bar for details"));
    }

    void tableRowLabels_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("byMonth");
        QTest::addColumn<QString>("label");
        QTest::newRow("today") << "2026-12-17" << false << "Today";
        QTest::newRow("yesterday") << "2026-12-16" << false << "Yesterday";
        QTest::newRow("earlier") << "2026-12-14" << false << "Mon 14 Dec";
        QTest::newRow("a month") << "2026-12-01" << true << "Dec 2026";
        QTest::newRow("another year") << "2025-12-17" << false << "Wed 17 Dec";
    }
    void tableRowLabels()
    {
        QFETCH(QString, day);
        QFETCH(bool, byMonth);
        QFETCH(QString, label);
        UsageBucket bucket{QDate::fromString(day, Qt::ISODate), byMonth};
        QCOMPARE(UsageTable::rowLabel(bucket, QDate(2026, 12, 17)), label);
    }

    void tableCount_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("byMonth");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << false << "0 days";
        QTest::newRow("one day") << 1 << false << "1 day";
        QTest::newRow("seven days") << 7 << false << "7 days";
        QTest::newRow("one month") << 1 << true << "1 month";
        QTest::newRow("three months") << 3 << true << "3 months";
    }
    void tableCount()
    {
        QFETCH(int, rows);
        QFETCH(bool, byMonth);
        QFETCH(QString, text);
        QCOMPARE(UsageTable::countText(rows, byMonth), text);
    }

    void customRangeStaysInsideItsLimits()
    {
        UsageFeed feed;
        feed.start(QStringLiteral("2026-12-17"));
        UsageController& usage = *feed.usage();
        QCOMPARE(usage.firstPickableKey(), QStringLiteral("2021-01-01"));
        QCOMPARE(usage.lastPickableKey(), QStringLiteral("2026-12-17"));
        QCOMPARE(usage.customStartKey(), QString()); // nothing to preselect outside a custom range
        // Ends the wrong way round, and past the limits: turned and clamped.
        usage.pickCustomKeys(QStringLiteral("2027-02-01"), QStringLiteral("2019-05-05"));
        QCOMPARE(usage.customStartKey(), QStringLiteral("2021-01-01"));
        QCOMPARE(usage.customEndKey(), QStringLiteral("2026-12-17"));
        // A range wholly in the future, or no day at all, changes nothing.
        usage.pickCustomKeys(QStringLiteral("2027-01-01"), QStringLiteral("2027-01-05"));
        // 2026-02-30 has the form of a key but is no day of the calendar, so the call is dropped
        // although its other end is valid. The future range before it is dropped too, not squeezed
        // into a single day at the limit.
        usage.pickCustomKeys(QStringLiteral("2026-02-30"), QStringLiteral("2026-03-01"));
        QCOMPARE(usage.customStartKey(), QStringLiteral("2021-01-01"));
        QCOMPARE(usage.title(), QStringLiteral("1 Jan 2021 – 17 Dec 2026"));
    }

    void followsMidnightOnRefresh()
    {
        UsageFeed feed;
        feed.start(QStringLiteral("2026-12-17"));
        UsageController& usage = *feed.usage();
        usage.choosePeriod(UsageController::Period::Month);
        usage.select(3);
        feed.setToday(QStringLiteral("2026-12-18"));
        usage.refresh();
        // The month shown contains today, so its range grows from 17 buckets to 18. The selection
        // at index 3 is dropped, not carried over to the new set.
        QCOMPARE(usage.buckets().size(), 18);
        QCOMPARE(usage.selected(), -1); // the bucket count changed
        // A week looked at in the past stays where it was.
        usage.choosePeriod(UsageController::Period::Week);
        // With today on the 18th the week is 12 to 18 December, and a step back gives 5 to 11.
        // That range no longer ends on today, so the next midnight must not move it.
        usage.step(-1);
        const QString before = usage.title();
        feed.setToday(QStringLiteral("2026-12-19"));
        usage.refresh();
        QCOMPARE(usage.title(), before);
        QVERIFY(usage.canGoNext());
    }

    void refreshesWhenShownAndOnResume()
    {
        UsageFeed feed;
        feed.start(QStringLiteral("2026-12-17"));
        UsageController& usage = *feed.usage();
        // start() may already have made requests, so the checks count from here. A showing adds
        // one request, and so does resumed() on a visible page; a hidden page adds none, and its
        // next showing catches up.
        const int loads = feed.requests();
        usage.setPageVisible(true); // the first showing reads again: the figures may be old
        QCOMPARE(feed.requests(), loads + 1);
        usage.setPageVisible(false);
        usage.resumed(); // hidden: nothing
        QCOMPARE(feed.requests(), loads + 1);
        usage.setPageVisible(true);
        QCOMPARE(feed.requests(), loads + 2);
        usage.resumed();
        QCOMPARE(feed.requests(), loads + 3);
    }

    void budgetLine()
    {
        UsageFeed feed;
        feed.setDay(QStringLiteral("2026-12-04"), 500'000'000, 0, 0, 0); // the cycle before
        // Mobile use in the cycle is 300,000,000 + 24,288,000 here and 200,000,000 on the 16th:
        // 524,288,000 bytes, which is exactly 500 × 1,048,576. The Wi‑Fi gigabyte and the day
        // before the 5th must stay out of it.
        feed.setDay(QStringLiteral("2026-12-05"), 300'000'000, 24'288'000, 1'000'000'000, 0);
        feed.setDay(QStringLiteral("2026-12-16"), 200'000'000, 0, 0, 0);
        budget::DataBudget plan;
        plan.allowance = 2LL * 1024 * 1024 * 1024;
        plan.reset = {5, false};
        feed.start(QStringLiteral("2026-12-17"), plan);
        UsageController& usage = *feed.usage();
        QVERIFY(usage.hasBudget());
        QCOMPARE(usage.budgetUsed(), 524'288'000.0); // mobile only, from the 5th on
        QCOMPARE(usage.budgetText(), QStringLiteral("Used 500 MB of 2.00 GB this cycle"));
        // Today counts: 15 days from the 17th to the 31st, then 4 in January.
        QCOMPARE(usage.budgetDaysText(), QStringLiteral("19 days left")); // 17 December to 4 January
        QVERIFY(!usage.showingCycle());
        usage.showCycle();
        QVERIFY(usage.showingCycle());
        QCOMPARE(usage.title(), QStringLiteral("5 Dec – 17 Dec"));
        // A new allowance alone (the same use) shows at once.
        QSignalSpy budgetChanges(&usage, &UsageController::budgetChanged);
        // The spy starts after the first load, so earlier signals cannot satisfy the check below.
        // The texts keep three significant digits, 2.00 GB before and 10.0 GB now.
        plan.allowance = 10LL * 1024 * 1024 * 1024;
        feed.setBudget(plan);
        usage.budgetSettingsChanged();
        QTRY_COMPARE(usage.budgetText(), QStringLiteral("Used 500 MB of 10.0 GB this cycle"));
        QVERIFY(!budgetChanges.isEmpty());
        // Taking the budget away in the settings takes the line away.
        feed.setBudget(std::nullopt);
        usage.budgetSettingsChanged();
        QVERIFY(!usage.hasBudget());
        // Without a budget there is no cycle to be showing, even though the page's range was
        // chosen through one.
        QVERIFY(!usage.showingCycle());
    }

    void aNetworkChosenNarrowsThePageToIt()
    {
        UsageFeed feed;
        feed.setDay(QStringLiteral("2026-12-15"), 0, 0, 700, 70);
        feed.setDay(QStringLiteral("2026-12-16"), 900, 90, 300, 30);
        feed.setNetworkDay(QStringLiteral("2026-12-15"), QStringLiteral("home"), QStringLiteral("Home"),
                           QStringLiteral("wifi"), 700, 70);
        feed.setNetworkDay(QStringLiteral("2026-12-16"), QStringLiteral("home"), QStringLiteral("Home"),
                           QStringLiteral("wifi"), 300, 30);
        // The network days must add up to the days stored above, because totals are checked with
        // and without a network chosen: home 770 + 330 = 1,100, modem 990, together 2,090.
        feed.setNetworkDay(QStringLiteral("2026-12-16"), QStringLiteral("modem"), QStringLiteral("Modem"),
                           QStringLiteral("mobile"), 900, 90);
        feed.start(QStringLiteral("2026-12-17"));
        UsageController& usage = *feed.usage();
        QTRY_COMPARE(usage.networks()->count(), 2);
        QCOMPARE(usage.networks()->rows().at(0).name, QStringLiteral("Home")); // 1,100 bytes
        QCOMPARE(usage.networks()->rows().at(1).share, 990.0 / 2090.0);
        QCOMPARE(usage.grandTotal(), 2090.0);

        usage.chooseNetwork(QStringLiteral("modem"));
        QTRY_COMPARE(usage.grandTotal(), 990.0);
        QCOMPARE(usage.network(), QStringLiteral("modem"));
        QCOMPARE(usage.networkName(), QStringLiteral("Modem"));
        QCOMPARE(usage.mobileTotal(), 990.0);
        QCOMPARE(usage.bars()->rows().at(6).total, 0.0); // nothing on the 17th
        QCOMPARE(usage.bars()->rows().at(5).down, 900.0);
        QCOMPARE(usage.networks()->count(), 2); // the card still lists every network

        // The same network again, or a kind chip, shows every network again.
        usage.chooseNetwork(QStringLiteral("modem"));
        QTRY_COMPARE(usage.grandTotal(), 2090.0);
        usage.chooseNetwork(QStringLiteral("home"));
        QTRY_COMPARE(usage.grandTotal(), 1100.0);
        // No earlier step set another filter, so this call has to clear the network even though
        // All is not a new choice.
        usage.setFilter(UsageController::Filter::All);
        QTRY_COMPARE(usage.grandTotal(), 2090.0);
        QCOMPARE(usage.network(), QString());
    }

    void exportSavesThePeriodShownByDayAndNetwork()
    {
        UsageFeed feed;
        // The comma in the name forces quotes in the saved file. This test stores network days
        // alone, so the exported rows come from those and not from daily totals.
        feed.setNetworkDay(QStringLiteral("2026-12-16"), QStringLiteral("home"), QStringLiteral("Home, upstairs"),
                           QStringLiteral("wifi"), 300, 30);
        feed.setNetworkDay(QStringLiteral("2026-12-16"), QStringLiteral("modem"), QStringLiteral("Modem"),
                           QStringLiteral("mobile"), 900, 90);
        feed.setNetworkDay(QStringLiteral("2026-11-30"), QStringLiteral("home"), QStringLiteral("Home, upstairs"),
                           QStringLiteral("wifi"), 5, 5); // before the week shown
        feed.start(QStringLiteral("2026-12-17"));
        UsageController& usage = *feed.usage();
        CsvExport& csvExport = *usage.csvExport();
        const DateRange week = usage.query().range();
        QCOMPARE(csvExport.suggestedName(),
                 QStringLiteral("korvane-usage-%1-to-%2.csv").arg(dayKey(week.start), dayKey(week.end)));
        QVERIFY(csvExport.suggestedFile().isLocalFile());
        QVERIFY(csvExport.suggestedFile().toLocalFile().endsWith(u'/' + csvExport.suggestedName()));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("week.csv"));
        // A save may end before save() returns (a write that fails at once, on a loaded machine): the
        // spies count what was announced rather than wait for the next signal.
        QSignalSpy finished(&csvExport, &CsvExport::finished);
        QSignalSpy savingChanges(&csvExport, &CsvExport::savingChanged);
        csvExport.save(QUrl::fromLocalFile(path));
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0), (QVariantList{true, QStringLiteral("Saved week.csv")}));
        QCOMPARE(savingChanges.size(), 2); // on while it saved, off again
        QVERIFY(!csvExport.saving());
        // Compared byte for byte: CRLF line ends, a header, quotes only where a field holds a
        // comma, home before modem within the day, and no row for 30 November. network_type keeps
        // the stored kind, while counts_as turns wifi into wifi_ethernet.
        QCOMPARE(readAll(path),
                 QByteArray("date,network_id,network_name,network_type,counts_as,received_bytes,sent_bytes\r\n"
                            "2026-12-16,home,\"Home, upstairs\",wifi,wifi_ethernet,300,30\r\n"
                            "2026-12-16,modem,Modem,mobile,mobile,900,90\r\n"));

        // Narrowed to a network: only its rows, over the file saved before.
        usage.chooseNetwork(QStringLiteral("modem"));
        QTRY_COMPARE(usage.network(), QStringLiteral("modem"));
        csvExport.save(QUrl::fromLocalFile(path));
        QTRY_COMPARE(finished.size(), 2);
        // A header and one row, both ended by a newline, split into three parts, the last one
        // empty. Four would mean that home's row was still there.
        QCOMPARE(readAll(path).split('\n').size(), 3);

        // Nowhere to write: said so, and nothing else changes.
        csvExport.save(QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone/week.csv"))));
        QTRY_COMPARE(finished.size(), 3);
        QCOMPARE(finished.last().at(0).toBool(), false);
        QVERIFY2(finished.last().at(1).toString().startsWith(QStringLiteral("Couldn’t save week.csv: ")),
                 qPrintable(finished.last().at(1).toString()));
        csvExport.save(QUrl(QStringLiteral("https://example.invalid/week.csv")));
        QTRY_COMPARE(finished.size(), 4);
        QCOMPARE(finished.last().at(0).toBool(), false);
        // After two failed saves the folder lists just the file from the good ones: neither
        // failure left a file behind under a visible name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("week.csv")});
    }

    void aBudgetOfOneNetworkCountsOnlyIt()
    {
        UsageFeed feed;
        feed.setDay(QStringLiteral("2026-12-16"), 900, 90, 300, 30);
        feed.setNetworkDay(QStringLiteral("2026-12-16"), QStringLiteral("home"), QStringLiteral("Home"),
                           QStringLiteral("wifi"), 300, 30);
        feed.setNetworkDay(QStringLiteral("2026-12-16"), QStringLiteral("modem"), QStringLiteral("Modem"),
                           QStringLiteral("mobile"), 900, 90);
        budget::DataBudget plan;
        plan.allowance = 1000;
        plan.counts = budget::Counts::network;
        // home is a Wi‑Fi network, so its 300 + 30 = 330 bytes tell this rule apart from the
        // mobile count that budgetLine() checks, which would give 990.
        plan.network = QStringLiteral("home");
        feed.start(QStringLiteral("2026-12-17"), plan);
        QTRY_COMPARE(feed.usage()->budgetUsed(), 330.0);
    }

    // goneAt is how many range reads have begun when the controller is destroyed. The period's
    // read comes first and the budget cycle's second, so the rows interrupt the load at two
    // different waits.
    void aControllerGoneWhileItsReadsArePendingIsLeftAlone_data()
    {
        QTest::addColumn<int>("goneAt");
        QTest::newRow("during the period's read") << 1;
        QTest::newRow("during the budget cycle's read") << 2;
    }
    void aControllerGoneWhileItsReadsArePendingIsLeftAlone()
    {
        // The meter answers a little later, as its requests do; the controller goes meanwhile
        // (the process quitting, a test's own controller): the reads end on their own and
        // nothing resumes into what was the controller.
        QFETCH(int, goneAt);
        // reads counts the range reads begun, pending the answers still outstanding. The budget
        // cycle's read needs a budget, which is why the sources below supply a plan.
        int reads = 0;
        int pending = 0;
        budget::DataBudget plan;
        plan.allowance = 1'000'000'000;
        auto usage = std::make_unique<UsageController>(UsageController::Sources{
            [&reads, &pending](QDate, QDate) -> QCoro::Task<QList<DailyUsage>> {
                ++reads;
                ++pending;
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                --pending;
                co_return QList<DailyUsage>{};
            },
            {},
            {},
            [&pending]() -> QCoro::Task<bool> {
                ++pending;
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                --pending;
                co_return true;
            },
            [plan] { return std::optional(plan); },
            [] { return QDateTime(QDate(2026, 12, 17), QTime(12, 0)); }});
        QVERIFY(QTest::qWaitFor([&reads, goneAt] { return reads == goneAt; }));
        // The event loop is not running between the two qWaitFor() calls, so a sleeping read
        // cannot resume until the controller is already gone.
        usage.reset();
        QVERIFY(QTest::qWaitFor([&pending] { return pending == 0; }));
        // A load that carried on after the reset would begin its next read and raise this count;
        // with goneAt at 1, that would be the budget cycle's.
        QCOMPARE(reads, goneAt);
    }

    void donutArcs_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("firstSweep"); // -1: no arc
        QTest::addColumn<double>("secondStart");
        QTest::addColumn<double>("secondSweep");
        const double full = 2 * M_PI;
        const double top = -M_PI / 2;
        // Three parts of four: the first sweep is 4.712 - 0.18 = 4.532. The second arc starts at
        // π, three quarters of a turn from the top, and sweeps 1.571 - 0.18 = 1.391. The gap
        // shortens the sweeps and leaves the starts where they are.
        QTest::newRow("two shares, a gap") << 3.0 << 1.0 << 1.0 << full * 0.75 - 0.18 << top + full * 0.75
                                           << full * 0.25 - 0.18;
        // Progress scales the turn before it is shared out: half of 2π in two equal parts is π/2
        // each. The gap is then taken off in full, as it does not shrink with progress.
        QTest::newRow("half grown") << 1.0 << 1.0 << 0.5 << M_PI / 2 - 0.18 << top + M_PI / 2 << M_PI / 2 - 0.18;
        // An arc that is alone closes the whole ring, so no gap is taken from it.
        QTest::newRow("one share, no gap") << 0.0 << 5.0 << 1.0 << -1.0 << top << full;
        // One part of 1001 is 0.0063 radians, less than the gap, so subtracting would turn the
        // sweep negative; it is held at 0.01 instead. The second start still follows the true
        // share.
        QTest::newRow("a sliver keeps a dot") << 1.0 << 1000.0 << 1.0 << 0.01 << top + full / 1001
                                              << full * 1000 / 1001 - 0.18;
    }
    void donutArcs()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(double, progress);
        QFETCH(double, firstSweep);
        QFETCH(double, secondStart);
        QFETCH(double, secondSweep);
        const auto [a, b] = UsageDonut::arcsOf(first, second, progress);
        QCOMPARE(a.has_value(), firstSweep >= 0);
        if (a) {
            QCOMPARE(a->start, -M_PI / 2);
            QVERIFY(qFuzzyCompare(a->sweep, firstSweep));
        }
        QVERIFY(b.has_value());
        // The half grown row expects a start of exactly 0, where qFuzzyCompare() passes on an
        // exact match alone, so arcsOf() must get there without a rounding remainder.
        QVERIFY(qFuzzyCompare(b->start, secondStart));
        QVERIFY(qFuzzyCompare(b->sweep, secondSweep));
        // Two zero shares leave no total to divide by, and both arcs are absent.
        const auto [none, neither] = UsageDonut::arcsOf(0, 0, 1); // only the track
        QVERIFY(!none && !neither);
    }
};

// No display is needed, but the QCoreApplication created here is: the QTRY checks and the QCoro
// timers depend on its event loop.
QTEST_GUILESS_MAIN(TstUsageController)
#include "tst_usage_controller.moc"
