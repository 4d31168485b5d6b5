/*
 * Checks the date ranges, steps and titles of UsageQuery, and how bucketize() and
 * averagePerBucket() turn records into bars and a mean. step(), withPeriod(), withCustom() and
 * rolledTo() hand back a query and leave the one they were called on as it was, so tests chain
 * them from one start. A query carries an anchor day, a period and a today that limits steps
 * forward; bucketize() lays out its range in days or months and adds the records in. Today is
 * passed in, so results do not depend on the date of the run.
 */
#include "features/usage/usage_query.h"

#include <QtTest>

#include <ctime>

namespace {

QDate d(int year, int month, int day)
{
    return QDate(year, month, day);
}

// The order is Wi‑Fi received, Wi‑Fi sent, mobile received, mobile sent, and omitted figures are
// 0. The key is not checked here, so a test can pass text that is no day.
DailyUsage record(const char* day, qint64 wifiRx, qint64 wifiTx = 0, qint64 mobileRx = 0, qint64 mobileTx = 0)
{
    return {QString::fromLatin1(day), wifiRx, wifiTx, mobileRx, mobileTx};
}

// A Sunday, so the week ending here happens to run from Monday; the one in weekTitleAcrossYears()
// runs from Saturday to Friday.
const QDate kToday = d(2026, 3, 15);

} // namespace

class TestUsageQuery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Ranges cross the clock change of 29 March 2026; arithmetic must stay on calendar days.
        qputenv("TZ", "Europe/London");
        // The C library takes up the new TZ on this call. Qt Test runs initTestCase() before the
        // test slots, so they all work under London rules.
        tzset();
    }

    void initialWeekSteps()
    {
        const UsageQuery week = UsageQuery::initial(fixedClock(QDateTime(kToday, QTime(23, 59))));
        QCOMPARE(week.range(), (DateRange{d(2026, 3, 9), kToday}));
        QCOMPARE(week.title(), QStringLiteral("9 Mar – 15 Mar"));
        QVERIFY(!week.canGoNext());
        QVERIFY(!week.groupByMonth());

        const UsageQuery back = week.step(-1);
        QCOMPARE(back.range(), (DateRange{d(2026, 3, 2), d(2026, 3, 8)}));
        QVERIFY(back.canGoNext());
        QCOMPARE(back.step(+1), week);
        // A step forward never passes today.
        QCOMPARE(UsageQuery(d(2026, 3, 12), UsagePeriod::week, kToday).step(+1).anchor(), kToday);
    }

    void weekTitleAcrossYears()
    {
        QCOMPARE(UsageQuery(d(2026, 1, 2), UsagePeriod::week, kToday).title(),
                 QStringLiteral("27 Dec 2025 – 2 Jan 2026"));
    }

    void months()
    {
        const UsageQuery month = UsageQuery(kToday, UsagePeriod::week, kToday).withPeriod(UsagePeriod::month);
        QCOMPARE(month.range(), (DateRange{d(2026, 3, 1), kToday}));
        QCOMPARE(month.title(), QStringLiteral("March 2026"));
        // There are no records, yet 15 buckets: they come from the range, 1 March to today.
        QCOMPARE(bucketize({}, month).size(), 15);
        QVERIFY(!month.canGoNext());

        const UsageQuery february = month.step(-1);
        // A month step lands on the first, not on the same day a month earlier. The range still
        // runs to the end of February, so a month does not end at its anchor.
        QCOMPARE(february.anchor(), d(2026, 2, 1));
        QCOMPARE(february.range(), (DateRange{d(2026, 2, 1), d(2026, 2, 28)}));
        QVERIFY(february.canGoNext());
        QCOMPARE(february.step(+1).anchor(), d(2026, 3, 1));

        const UsageQuery firstOfMonth = UsageQuery(d(2026, 3, 1), UsagePeriod::month, d(2026, 3, 1));
        QCOMPARE(firstOfMonth.range(), (DateRange{d(2026, 3, 1), d(2026, 3, 1)}));
    }

    void years()
    {
        const UsageQuery year = UsageQuery(kToday, UsagePeriod::year, kToday);
        QCOMPARE(year.title(), QStringLiteral("2026"));
        const QList<UsageBucket> buckets = bucketize({}, year);
        QCOMPARE(buckets.size(), 3);
        QCOMPARE(buckets.last().label(), QStringLiteral("Mar 2026"));
        QVERIFY(!year.canGoNext());
        const UsageQuery last = year.step(-1);
        QCOMPARE(last.anchor(), d(2025, 1, 1));
        QCOMPARE(bucketize({}, last).size(), 12);
        QVERIFY(last.canGoNext());
    }

    void customGrouping_data()
    {
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("byMonth");
        QTest::addColumn<int>("buckets");
        // 1 January to 4 March is 63 days with both ends counted, the longest range still shown by
        // day. One day more groups it into January, February and March.
        QTest::newRow("62 days apart") << d(2026, 3, 4) << false << 63;
        QTest::newRow("63 days apart") << d(2026, 3, 5) << true << 3;
    }
    void customGrouping()
    {
        QFETCH(QDate, end);
        QFETCH(bool, byMonth);
        QFETCH(int, buckets);
        const UsageQuery custom = UsageQuery(kToday, UsagePeriod::week, kToday).withCustom({d(2026, 1, 1), end});
        QCOMPARE(custom.groupByMonth(), byMonth);
        QCOMPARE(bucketize({}, custom).size(), buckets);
        QVERIFY(!custom.canGoNext());
        QCOMPARE(custom.step(-1), custom);
        QCOMPARE(custom.withPeriod(UsagePeriod::month).custom(), custom.custom()); // kept across changes
    }

    void acrossClockChange()
    {
        // 29 March 2026 lasts 23 hours in London; 25 October 25 hours.
        const QDate today = d(2026, 10, 31);
        const UsageQuery spring = UsageQuery(d(2026, 4, 1), UsagePeriod::week, today);
        QCOMPARE(spring.range(), (DateRange{d(2026, 3, 26), d(2026, 4, 1)}));
        // Buckets cut every 24 hours would drift after the 23-hour Sunday and could put the 30th's
        // record in the wrong one. The total of 7 at index 3 shows that its 1 stayed out.
        const QList<UsageBucket> days = bucketize({record("2026-03-29", 7), record("2026-03-30", 1)}, spring);
        QCOMPARE(days.size(), 7);
        QCOMPARE(days[3].start, d(2026, 3, 29));
        QCOMPARE(days[3].total(NetFilter::all), 7);
        QCOMPARE(days[4].start, d(2026, 3, 30));

        const UsageQuery october = UsageQuery(d(2026, 10, 25), UsagePeriod::month, today);
        QCOMPARE(bucketize({}, october).size(), 31);
        QCOMPARE(october.step(+1).anchor(), today); // November would pass today
        const UsageQuery autumn = UsageQuery(d(2026, 10, 28), UsagePeriod::week, today);
        QCOMPARE(autumn.title(), QStringLiteral("22 Oct – 28 Oct"));
        // 64 calendar days, though one hour short of 63 whole days of elapsed time.
        QVERIFY(autumn.withCustom({d(2026, 3, 1), d(2026, 5, 3)}).groupByMonth());
    }

    void rollingOverMidnight()
    {
        const UsageQuery current = UsageQuery(kToday, UsagePeriod::week, kToday);
        QCOMPARE(current.rolledTo(QDateTime(kToday, QTime(23, 0))), current);
        const UsageQuery next = current.rolledTo(QDateTime(kToday.addDays(1), QTime(0, 0, 5)));
        // A query anchored on today follows to the new day; one anchored earlier keeps its anchor
        // and takes on just the new today.
        QCOMPARE(next.anchor(), kToday.addDays(1));
        QCOMPARE(next.today(), kToday.addDays(1));

        const UsageQuery earlier = current.step(-1).rolledTo(QDateTime(kToday.addDays(1), QTime(0, 1)));
        QCOMPARE(earlier.anchor(), d(2026, 3, 8));
        QCOMPARE(earlier.today(), kToday.addDays(1));
    }

    void bucketsSumRecordsInRange()
    {
        const UsageQuery week = UsageQuery(kToday, UsagePeriod::week, kToday);
        const QList<UsageBucket> buckets =
            bucketize({record("2026-03-08", 99), record("2026-03-09", 1, 2, 3, 4), record("2026-03-09", 10),
                       record("2026-03-16", 99), record("not a day", 99)},
                      week);
        QCOMPARE(buckets.size(), 7);
        QCOMPARE(buckets[0].label(), QStringLiteral("Mon, 9 Mar"));
        // The two records for 9 March are added up: received 1 + 3 + 10 = 14, Wi‑Fi 1 + 2 + 10 =
        // 13, mobile 3 + 4 = 7, together 20. The 99s lie one day outside either end or have no
        // readable date, and are left out.
        QCOMPARE(buckets[0].rx(NetFilter::all), 14);
        QCOMPARE(buckets[0].tx(NetFilter::mobile), 4);
        QCOMPARE(buckets[0].total(NetFilter::wifi), 13);
        QCOMPARE(buckets[0].total(NetFilter::mobile), 7);
        QCOMPARE(buckets[0].total(NetFilter::all), 20);
        for (qsizetype n = 1; n < buckets.size(); ++n)
            QCOMPARE(buckets[n].total(NetFilter::all), 0);
    }

    void average()
    {
        const UsageQuery week = UsageQuery(kToday, UsagePeriod::week, kToday);
        const qint64 mb = 1024 * 1024;
        const QList<UsageBucket> lopsided = bucketize({record("2026-03-10", 700 * mb)}, week);
        const QList<UsageBucket> even =
            bucketize({record("2026-03-09", 100 * mb), record("2026-03-10", 100 * mb), record("2026-03-11", 100 * mb),
                       record("2026-03-12", 100 * mb), record("2026-03-13", 100 * mb),
                       record("2026-03-14", 0, 100 * mb), record("2026-03-15", 0, 0, 100 * mb)},
                      week);
        // The divisor is the number of buckets, not of days with usage: 700 MB on a single day of
        // the week averages 100 MB.
        QCOMPARE(averagePerBucket(lopsided, NetFilter::all), 100.0 * mb);
        QCOMPARE(averagePerBucket(even, NetFilter::all), 100.0 * mb);
        QCOMPARE(averagePerBucket(even, NetFilter::mobile), 100.0 * mb / 7);
        // An empty list gives 0 instead of a division by zero.
        QCOMPARE(averagePerBucket({}, NetFilter::all), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestUsageQuery)
#include "tst_usage_query.moc"
