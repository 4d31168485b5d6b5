#include "features/budget/budget_alerts.h"
#include "features/budget/budget_watcher.h"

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
        // Use fallen back below a threshold (the usage was reset) arms its warning again.
        AlertState warned{june.first, true, true};
        QVERIFY(budget::newlyCrossed(kGigabyte, 10 * kGigabyte, june, warned).isEmpty());
        QCOMPARE(warned, (AlertState{june.first, false, false}));
        QCOMPARE(budget::newlyCrossed(10 * kGigabyte, 10 * kGigabyte, june, warned),
                 (QList<Threshold>{Threshold::mostUsed, Threshold::allUsed}));
        // No allowance: nothing, whatever the use.
        AlertState none;
        QVERIFY(budget::newlyCrossed(100 * kGigabyte, 0, may, none).isEmpty());
    }

    void theWatcherShowsTheRowAndWarnsOnce()
    {
        struct Recorded : budget::Notifier {
            QStringList titles;
            void notify(const QString& title, const QString&) override { titles << title; }
        } notifier;
        std::optional<budget::DataBudget> plan;
        qint64 mobileToday = 0;
        std::optional<QString> row = QStringLiteral("(not shown)");
        budget::BudgetWatcher watcher({[&plan] { return plan; },
                                       [&mobileToday](QDate from, QDate to) {
                                           const QDate today(2026, 6, 12);
                                           return from <= today && today <= to
                                                      ? QList<DailyUsage>{{QStringLiteral("2026-06-12"), 5, 5,
                                                                           mobileToday, 0}}
                                                      : QList<DailyUsage>{};
                                       },
                                       nullptr, &notifier,
                                       [&row](const std::optional<QString>& shown) { row = shown; },
                                       [] { return QDateTime(QDate(2026, 6, 12), QTime(9, 0)); }});
        watcher.check();
        QCOMPARE(row, std::nullopt); // no budget, no row
        plan = budget::DataBudget{1000, budget::AllowanceUnit::mb, budget::Counts::mobile, {10, false}};
        mobileToday = 790;
        watcher.check();
        QCOMPARE(row, std::optional(QStringLiteral("Budget: 790 B of 1000 B (79 %)")));
        QVERIFY(notifier.titles.isEmpty());
        mobileToday = 800;
        watcher.check();
        watcher.check();
        QCOMPARE(notifier.titles, QStringList{QStringLiteral("80 % of your data budget used")});
        mobileToday = 1000;
        watcher.check();
        QCOMPARE(notifier.titles.size(), 2);
        QCOMPARE(row, std::optional(QStringLiteral("Budget: 1000 B of 1000 B (100 %)")));
    }
};

QTEST_APPLESS_MAIN(TestBudgetAlerts)
#include "tst_budget_alerts.moc"
