#include "features/budget/budget_alerts.h"

#include <QtTest>

#include <limits>

using budget::AlertState;
using budget::Cycle;
using budget::Threshold;

namespace {

const Cycle may{QDate(2026, 5, 10), QDate(2026, 6, 9)};
const Cycle june{QDate(2026, 6, 10), QDate(2026, 7, 9)};
constexpr qint64 kGigabyte = 1'000'000'000;

} // namespace

class TestBudgetAlerts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void thresholdBytes()
    {
        QCOMPARE(budget::thresholdBytes(Threshold::mostUsed, 5 * kGigabyte), 4 * kGigabyte);
        QCOMPARE(budget::thresholdBytes(Threshold::allUsed, 5 * kGigabyte), 5 * kGigabyte);
        QCOMPARE(budget::thresholdBytes(Threshold::mostUsed, 1), 1); // 0.8 of a byte rounds up
        QCOMPARE(budget::thresholdBytes(Threshold::mostUsed, 7), 6); // 5.6
        const qint64 most = std::numeric_limits<qint64>::max();
        QCOMPARE(budget::thresholdBytes(Threshold::mostUsed, most), most / 5 * 4 + (most % 5 * 4 + 4) / 5);
        QVERIFY(budget::thresholdBytes(Threshold::mostUsed, most) > 0); // no overflow
    }

    void crossings_data()
    {
        // Uses seen one after another within one cycle, and what each calls for.
        QTest::addColumn<QList<qint64>>("uses");
        QTest::addColumn<QList<QList<Threshold>>>("expected");
        const qint64 allowance = 10 * kGigabyte;
        QTest::newRow("under 80 %") << QList<qint64>{kGigabyte, 7 * kGigabyte}
                                    << QList<QList<Threshold>>{{}, {}};
        QTest::newRow("80 % once") << QList<qint64>{8 * kGigabyte, 9 * kGigabyte}
                                   << QList<QList<Threshold>>{{Threshold::mostUsed}, {}};
        QTest::newRow("then 100 %") << QList<qint64>{8 * kGigabyte, allowance, allowance + 1}
                                    << QList<QList<Threshold>>{{Threshold::mostUsed}, {Threshold::allUsed}, {}};
        QTest::newRow("both in one tick, in order")
            << QList<qint64>{kGigabyte, 11 * kGigabyte}
            << QList<QList<Threshold>>{{}, {Threshold::mostUsed, Threshold::allUsed}};
        QTest::newRow("one byte short") << QList<qint64>{8 * kGigabyte - 1, allowance - 1}
                                        << QList<QList<Threshold>>{{}, {Threshold::mostUsed}};
    }

    void crossings()
    {
        QFETCH(QList<qint64>, uses);
        QFETCH(QList<QList<Threshold>>, expected);
        AlertState state;
        for (qsizetype i = 0; i < uses.size(); ++i)
            QCOMPARE(budget::newlyCrossed(uses[i], 10 * kGigabyte, may, state), expected[i]);
    }

    void aRestartDoesNotRepeatAndANewCycleOrResetRearms()
    {
        AlertState state;
        QCOMPARE(budget::newlyCrossed(9 * kGigabyte, 10 * kGigabyte, may, state),
                 QList<Threshold>{Threshold::mostUsed});
        // A restart brings the stored state back: nothing again.
        AlertState restored = state;
        QVERIFY(budget::newlyCrossed(9 * kGigabyte, 10 * kGigabyte, may, restored).isEmpty());
        QCOMPARE(restored, state);
        // The next cycle starts unwarned, even with the stored flags of the last one.
        QCOMPARE(budget::newlyCrossed(8 * kGigabyte, 10 * kGigabyte, june, restored),
                 QList<Threshold>{Threshold::mostUsed});
        QCOMPARE(restored.cycleFirst, june.first);
        // A usage reset clears the state: the warning can come again in the same cycle.
        AlertState afterReset;
        QCOMPARE(budget::newlyCrossed(8 * kGigabyte, 10 * kGigabyte, june, afterReset),
                 QList<Threshold>{Threshold::mostUsed});
        // No allowance: nothing, whatever the use.
        AlertState none;
        QVERIFY(budget::newlyCrossed(100 * kGigabyte, 0, may, none).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestBudgetAlerts)
#include "tst_budget_alerts.moc"
