#include "features/budget/budget_cycle.h"

#include <QtTest>

using budget::Cycle;
using budget::ResetDay;

Q_DECLARE_METATYPE(ResetDay)

class TestBudgetCycle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cycleContaining_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<ResetDay>("reset");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        const ResetDay first{1, false};
        const ResetDay tenth{10, false};
        const ResetDay thirtyFirst{31, false};
        const ResetDay monthEnd = ResetDay::monthEnd();
        // A plan that starts over on the 1st is the calendar month.
        QTest::newRow("1st, mid-month") << QDate(2026, 5, 17) << first << QDate(2026, 5, 1) << QDate(2026, 5, 31);
        QTest::newRow("1st, on the day") << QDate(2026, 5, 1) << first << QDate(2026, 5, 1) << QDate(2026, 5, 31);
        // The 10th: on the day a new cycle begins, the day before still belongs to the old one.
        QTest::newRow("10th, on it") << QDate(2026, 5, 10) << tenth << QDate(2026, 5, 10) << QDate(2026, 6, 9);
        QTest::newRow("10th, day before") << QDate(2026, 5, 9) << tenth << QDate(2026, 4, 10) << QDate(2026, 5, 9);
        QTest::newRow("10th, over new year") << QDate(2027, 1, 5) << tenth << QDate(2026, 12, 10)
                                             << QDate(2027, 1, 9);
        // The 31st falls back to a shorter month's last day, and back to the 31st after it.
        QTest::newRow("31st, February") << QDate(2026, 2, 28) << thirtyFirst << QDate(2026, 2, 28)
                                        << QDate(2026, 3, 30);
        QTest::newRow("31st, before February's") << QDate(2026, 2, 27) << thirtyFirst << QDate(2026, 1, 31)
                                                 << QDate(2026, 2, 27);
        QTest::newRow("31st, leap February") << QDate(2028, 2, 29) << thirtyFirst << QDate(2028, 2, 29)
                                             << QDate(2028, 3, 30);
        QTest::newRow("31st, April") << QDate(2026, 4, 30) << thirtyFirst << QDate(2026, 4, 30)
                                     << QDate(2026, 5, 30);
        QTest::newRow("31st, mid-March") << QDate(2026, 3, 15) << thirtyFirst << QDate(2026, 2, 28)
                                         << QDate(2026, 3, 30);
        // The month's last day, whatever its length.
        QTest::newRow("last day, leap year") << QDate(2024, 2, 29) << monthEnd << QDate(2024, 2, 29)
                                             << QDate(2024, 3, 30);
        QTest::newRow("last day, common year") << QDate(2026, 3, 1) << monthEnd << QDate(2026, 2, 28)
                                               << QDate(2026, 3, 30);
        QTest::newRow("last day, 30-day month") << QDate(2026, 5, 30) << monthEnd << QDate(2026, 4, 30)
                                                << QDate(2026, 5, 30);
        // Days around a change of the clock (summer time begins in Europe on 29 March 2026,
        // ends on 25 October 2026) are calendar days like any other.
        QTest::newRow("summer time begins") << QDate(2026, 3, 29) << ResetDay{29, false} << QDate(2026, 3, 29)
                                            << QDate(2026, 4, 28);
        QTest::newRow("summer time ends") << QDate(2026, 10, 25) << ResetDay{26, false} << QDate(2026, 9, 26)
                                          << QDate(2026, 10, 25);
    }

    void cycleContaining()
    {
        QFETCH(QDate, day);
        QFETCH(ResetDay, reset);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const Cycle cycle = budget::cycleContaining(day, reset);
        QCOMPARE(cycle.first, first);
        QCOMPARE(cycle.last, last);
        QVERIFY(cycle.contains(day));
        // Cycles follow each other without a gap or an overlap.
        QCOMPARE(budget::cycleContaining(cycle.last.addDays(1), reset).first, cycle.last.addDays(1));
        QCOMPARE(budget::cycleContaining(cycle.first.addDays(-1), reset).last, cycle.first.addDays(-1));
    }

    void everyResetDayTilesTheYears()
    {
        // Four years, a leap year among them, for every reset day: each day is in exactly one
        // cycle, and each cycle is a month long give or take the months' lengths.
        QList<ResetDay> resets{ResetDay::monthEnd()};
        for (int day = 1; day <= 31; ++day)
            resets.append({day, false});
        for (const ResetDay& reset : resets) {
            Cycle current = budget::cycleContaining(QDate(2025, 1, 1), reset);
            for (QDate day(2025, 1, 1); day <= QDate(2028, 12, 31); day = day.addDays(1)) {
                if (day > current.last) {
                    const Cycle next = budget::cycleContaining(day, reset);
                    QCOMPARE(next.first, day);
                    current = next;
                }
                QCOMPARE(budget::cycleContaining(day, reset), current);
                QVERIFY2(current.length() >= 28 && current.length() <= 31,
                         qPrintable(QStringLiteral("%1 days from %2").arg(current.length()).arg(current.first.toString())));
            }
        }
    }

    void daysLeftCountTodayAndStopAtTheEnd()
    {
        const Cycle may{QDate(2026, 5, 10), QDate(2026, 6, 9)};
        QCOMPARE(may.length(), 31);
        QCOMPARE(may.daysLeft(QDate(2026, 5, 10)), 31);
        QCOMPARE(may.daysLeft(QDate(2026, 6, 9)), 1);
        QCOMPARE(may.daysLeft(QDate(2026, 6, 10)), 0);
        QCOMPARE(may.daysLeft(QDate(2026, 5, 1)), 31); // before it began: all of it
        QCOMPARE(may.daysLeft(QDate()), 0);
        QVERIFY(!budget::cycleContaining(QDate(), ResetDay{}).first.isValid());
    }
};

QTEST_APPLESS_MAIN(TestBudgetCycle)
#include "tst_budget_cycle.moc"
