/*
 * Checks when a data budget warns, first through the functions that compare a use with its
 * thresholds and then through BudgetWatcher. An AlertState holds the cycle and which warnings were
 * given; newlyCrossed() reads and updates it, so the order of calls matters within a test. The
 * watcher tests feed it through callbacks that read local variables: a test changes the plan or
 * the use, calls check() and looks at the recorded titles. The clock is fixed at 12 June 2026, so
 * results don't depend on the day of the run.
 */
#include "core/atomic_file.h"
#include "core/preferences_store.h"
#include "features/budget/budget_alerts.h"
#include "features/budget/budget_watcher.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using budget::AlertState;
using budget::Cycle;
using budget::Threshold;

namespace {

// Two cycles in a row. The last day belongs to the cycle, and the next one starts the day after.
const Cycle may{QDate(2026, 5, 10), QDate(2026, 6, 9)};
const Cycle june{QDate(2026, 6, 10), QDate(2026, 7, 9)};
// Decimal gigabytes, so 80 % of 10 GB is exactly 8,000,000,000 bytes.
constexpr qint64 kGigabyte = 1'000'000'000;

using Plan = std::optional<budget::DataBudget>;

/// A mobile-data budget of `allowance` bytes that starts over on the 1st.
Plan plan(qint64 allowance, budget::Counts counts = budget::Counts::mobile,
          budget::AllowanceUnit unit = budget::AllowanceUnit::gb)
{
    // With the clock on 12 June this cycle began on 1 June, which is the date in the alert states
    // that the tests with this plan expect.
    return budget::DataBudget{allowance, unit, counts, {1, false}};
}

// Keeps the titles in the order in which they come and drops the message text, so a repeated or
// misplaced warning shows up in the list.
struct RecordedNotifier : budget::Notifier {
    QStringList titles;
    void notify(const QString& title, const QString&) override { titles << title; }
};

const QString kMostUsed = QStringLiteral("80 % of your data budget used");
const QString kAllUsed = QStringLiteral("Your data budget is used up");

} // namespace

// Lets plans be stored in test data columns. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Plan)

class TestBudgetAlerts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A threshold is rounded up to a whole byte, so a warning never comes before the full share is
    // used. For 7 bytes, 5.6 becomes 6.
    void thresholdBytes()
    {
        QCOMPARE(budget::thresholdBytes(Threshold::mostUsed, 5 * kGigabyte), 4 * kGigabyte);
        QCOMPARE(budget::thresholdBytes(Threshold::allUsed, 5 * kGigabyte), 5 * kGigabyte);
        QCOMPARE(budget::thresholdBytes(Threshold::mostUsed, 1), 1); // 0.8 of a byte rounds up
        QCOMPARE(budget::thresholdBytes(Threshold::mostUsed, 7), 6); // 5.6
        const qint64 most = std::numeric_limits<qint64>::max();
        // Splits the number by 5 before multiplying, since most * 4 wouldn't fit in 64 bits. The
        // remainder is 2, and (2 * 4 + 4) / 5 = 2 is its 1.6 rounded up.
        QCOMPARE(budget::thresholdBytes(Threshold::mostUsed, most), most / 5 * 4 + (most % 5 * 4 + 4) / 5);
        QVERIFY(budget::thresholdBytes(Threshold::mostUsed, most) > 0); // no overflow
    }

    void crossings_data()
    {
        // Uses seen one after another within one cycle, and what each calls for.
        QTest::addColumn<QList<qint64>>("uses");
        // One inner list for each use, at the same position; an empty one means that this look
        // must not warn.
        QTest::addColumn<QList<QList<Threshold>>>("expected");
        const qint64 allowance = 10 * kGigabyte;
        QTest::newRow("under 80 %") << QList<qint64>{kGigabyte, 7 * kGigabyte}
                                    << QList<QList<Threshold>>{{}, {}};
        QTest::newRow("80 % once") << QList<qint64>{8 * kGigabyte, 9 * kGigabyte}
                                   << QList<QList<Threshold>>{{Threshold::mostUsed}, {}};
        QTest::newRow("then 100 %") << QList<qint64>{8 * kGigabyte, allowance, allowance + 1}
                                    << QList<QList<Threshold>>{{Threshold::mostUsed}, {Threshold::allUsed}, {}};
        // The use jumps from 1 GB to 11 GB between two looks. Both warnings are due, the lower one
        // first.
        QTest::newRow("both in one tick, in order")
            << QList<qint64>{kGigabyte, 11 * kGigabyte}
            << QList<QList<Threshold>>{{}, {Threshold::mostUsed, Threshold::allUsed}};
        // 7,999,999,999 bytes give nothing, and 9,999,999,999 give only the 80 % warning. The
        // thresholds themselves count as crossed.
        QTest::newRow("one byte short") << QList<qint64>{8 * kGigabyte - 1, allowance - 1}
                                        << QList<QList<Threshold>>{{}, {Threshold::mostUsed}};
    }

    void crossings()
    {
        QFETCH(QList<qint64>, uses);
        QFETCH(QList<QList<Threshold>>, expected);
        // One state for the whole row: it remembers what earlier uses called for, so the later
        // ones don't repeat it.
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
        // Works on the copy, so the next line can show that a look without news leaves the state
        // as it was.
        QVERIFY(budget::newlyCrossed(9 * kGigabyte, 10 * kGigabyte, may, restored).isEmpty());
        QCOMPARE(restored, state);
        // The next cycle starts unwarned, even with the stored flags of the last one.
        QCOMPARE(budget::newlyCrossed(8 * kGigabyte, 10 * kGigabyte, june, restored),
                 QList<Threshold>{Threshold::mostUsed});
        // The state now belongs to the June cycle, so a further look in June wouldn't warn again
        // at 80 %.
        QCOMPARE(restored.cycleFirst, june.first);
        // A usage reset clears the state: the warning can come again in the same cycle.
        AlertState afterReset;
        QCOMPARE(budget::newlyCrossed(8 * kGigabyte, 10 * kGigabyte, june, afterReset),
                 QList<Threshold>{Threshold::mostUsed});
        // Use fallen back below a threshold (the usage was reset) arms its warning again.
        AlertState warned{june.first, true, true};
        // 1 GB lies below both 8 GB and 10 GB, so both flags are cleared without a warning.
        QVERIFY(budget::newlyCrossed(kGigabyte, 10 * kGigabyte, june, warned).isEmpty());
        QCOMPARE(warned, (AlertState{june.first, false, false}));
        QCOMPARE(budget::newlyCrossed(10 * kGigabyte, 10 * kGigabyte, june, warned),
                 (QList<Threshold>{Threshold::mostUsed, Threshold::allUsed}));
        // No allowance: nothing, whatever the use.
        AlertState none;
        // 80 % of nothing is 0 bytes, which any use would reach, so an allowance of 0 has to be
        // treated as no budget.
        QVERIFY(budget::newlyCrossed(100 * kGigabyte, 0, may, none).isEmpty());
    }

    void editsNeverWarn_data()
    {
        // One day of the June cycle holds `mobile` bytes of mobile data and 4 GB over Wi-Fi. The
        // watcher looks once with a 10 GB mobile budget (that look may warn: the use crossed
        // while nobody looked), then after each edit; later the mobile use grows to `later`.
        QTest::addColumn<qint64>("mobile");
        // An edit without a value removes the budget.
        QTest::addColumn<QList<Plan>>("edits");
        QTest::addColumn<bool>("mostUsedGiven"); // after the edits, and after a restart
        QTest::addColumn<bool>("allUsedGiven");
        QTest::addColumn<qint64>("later");
        QTest::addColumn<QStringList>("laterWarnings");
        const qint64 gb = kGigabyte;
        // 7 GB is far past 10 MB, so both flags are set silently. Back at 10 GB it lies below the
        // 8 GB threshold and both are cleared, so reaching 8 GB later warns.
        QTest::newRow("unit tapped: 10 GB read as 10 MB, then corrected")
            << 7 * gb << QList<Plan>{plan(10'000'000, budget::Counts::mobile, budget::AllowanceUnit::mb), plan(10 * gb)}
            << false << false << 8 * gb << QStringList{kMostUsed};
        // 9 GB was past 80 % of 10 GB but is below the 16 GB that 80 % of 20 GB makes, so that
        // warning can come once more.
        QTest::newRow("raised above the use: both armed again")
            << 9 * gb << QList<Plan>{plan(20 * gb)} << false << false << 16 * gb << QStringList{kMostUsed};
        // 7 GB is past both 4 GB and 5 GB. The edit caused that and not the use, so neither
        // warning comes, not even at 9 GB.
        QTest::newRow("lowered below the use: both count as given")
            << 7 * gb << QList<Plan>{plan(5 * gb)} << true << true << 9 * gb << QStringList{};
        // Counting everything makes 7 + 4 = 11 GB, past both thresholds; mobile alone is 7 GB
        // again, below the first.
        QTest::newRow("counts all traffic, then mobile only")
            << 7 * gb << QList<Plan>{plan(10 * gb, budget::Counts::all), plan(10 * gb)} << false << false << 8 * gb
            << QStringList{kMostUsed};
        // 5 + 4 = 9 GB is past 80 % by the edit alone. Later 6 + 4 = 10 GB reaches the whole
        // allowance through use, so only that warning comes.
        QTest::newRow("counts all traffic, then left so")
            << 5 * gb << QList<Plan>{plan(10 * gb, budget::Counts::all)} << true << false << 6 * gb
            << QStringList{kAllUsed};
        // Setting the budget again at 9 GB marks the 80 % warning as given, which leaves only the
        // one at 10 GB.
        QTest::newRow("removed and set again")
            << 9 * gb << QList<Plan>{std::nullopt, plan(10 * gb)} << true << false << 10 * gb << QStringList{kAllUsed};
        // 80 % of 4 GB is 3.2 GB, so 3 GB is still below it. Growing to 4 GB then crosses both
        // thresholds in one look.
        QTest::newRow("removed and set again lower")
            << 3 * gb << QList<Plan>{std::nullopt, plan(4 * gb)} << false << false << 4 * gb
            << QStringList{kMostUsed, kAllUsed};
    }

    void editsNeverWarn()
    {
        QFETCH(qint64, mobile);
        QFETCH(QList<Plan>, edits);
        QFETCH(bool, mostUsedGiven);
        QFETCH(bool, allUsedGiven);
        QFETCH(qint64, later);
        QFETCH(QStringList, laterWarnings);
        QTemporaryDir data;
        Plan current = plan(10 * kGigabyte);
        qint64 mobileUsed = mobile;
        RecordedNotifier notifier;
        // Builds the same sources for either store, since the test makes a second one to stand for
        // a restart. Plan and use are captured by reference, so assigning to the variables is what
        // the next check() sees.
        const auto sources = [&](PreferencesStore& preferences) {
            return budget::BudgetWatcher::Sources{
                [&current] { return current; },
                [&mobileUsed](QDate, QDate) {
                    // Returned for whatever dates are asked. The 4 GB are the Wi-Fi side, which
                    // counts only when the plan counts all traffic.
                    return QList<DailyUsage>{{QStringLiteral("2026-06-12"), 4 * kGigabyte, 0, mobileUsed, 0}};
                },
                {},
                &preferences, &notifier, {}, [] { return QDateTime(QDate(2026, 6, 12), QTime(9, 0)); }};
        };
        const AlertState settled{QDate(2026, 6, 1), mostUsedGiven, allUsedGiven};
        {
            PreferencesStore preferences(data.path());
            budget::BudgetWatcher watcher(sources(preferences));
            watcher.check();
            // Drops what the first look may have said, such as the 80 % warning at 9 GB of 10 GB.
            // From here on a title can only come from an edit.
            notifier.titles.clear();
            for (const Plan& edit : edits) {
                current = edit;
                watcher.check();
                watcher.check(); // and the next look, with nothing changed
            }
            QCOMPARE(notifier.titles, QStringList());
            QCOMPARE(watcher.alertState(), settled);
            // The second store reads from the same folder, so the state has to be on disk before
            // it is created.
            waitForPendingWrites();
        }
        // Restarted within the cycle: the same state, and still nothing to say.
        PreferencesStore preferences(data.path());
        QCOMPARE(budget::readAlertState(preferences), settled);
        budget::BudgetWatcher watcher(sources(preferences));
        watcher.check();
        QCOMPARE(notifier.titles, QStringList());
        // Only use crossing a threshold warns, once.
        mobileUsed = later;
        watcher.check();
        // A second look at the same use must add nothing to the list.
        watcher.check();
        QCOMPARE(notifier.titles, laterWarnings);
        waitForPendingWrites(); // before the folder goes
    }

    void aCrossingBeforeAnEditStillWarnsAndTheUnitIsNoEdit()
    {
        RecordedNotifier notifier;
        Plan current = plan(10 * kGigabyte);
        qint64 mobileUsed = 7 * kGigabyte;
        // There is no preferences store here, so the alert state lives only in this watcher.
        budget::BudgetWatcher watcher({[&current] { return current; },
                                       [&mobileUsed](QDate, QDate) {
                                           return QList<DailyUsage>{{QStringLiteral("2026-06-12"), 0, 0, mobileUsed, 0}};
                                       },
                                       {},
                                       nullptr, &notifier, {},
                                       [] { return QDateTime(QDate(2026, 6, 12), QTime(9, 0)); }});
        // The first look makes the watcher remember the 10 GB plan, which it needs to judge the
        // next use by the allowance it grew under.
        watcher.check();
        QVERIFY(notifier.titles.isEmpty());
        mobileUsed = 8 * kGigabyte; // past 80 %, and before the next look…
        current = plan(20 * kGigabyte); // …the allowance is raised
        // Use and plan have both changed since the last look. 8 GB reaches 80 % of the old 10 GB
        // but not the 16 GB that the new plan asks for.
        watcher.check();
        QCOMPARE(notifier.titles, QStringList{kMostUsed}); // the use crossed under 10 GB
        QCOMPARE(watcher.alertState(), (AlertState{QDate(2026, 6, 1), false, false})); // armed under 20 GB
        // The same 20 GB shown in MB: no edit, so the crossing of its 80 % warns.
        mobileUsed = 16 * kGigabyte;
        // The allowance is the same number of bytes and only the unit differs. Taken for an edit,
        // it would silence the crossing at 16 GB.
        current = plan(20 * kGigabyte, budget::Counts::mobile, budget::AllowanceUnit::mb);
        watcher.check();
        QCOMPARE(notifier.titles, (QStringList{kMostUsed, kMostUsed}));
    }

    void theWatcherShowsTheRowAndWarnsOnce()
    {
        struct Recorded : budget::Notifier {
            QStringList titles;
            void notify(const QString& title, const QString&) override { titles << title; }
        } notifier;
        // Hides the plan() helper inside this test, which needs budgets with other start days and
        // with a network name.
        std::optional<budget::DataBudget> plan;
        qint64 mobileToday = 0;
        // A text the watcher wouldn't show, so that being told to show no row differs from not
        // being called.
        std::optional<QString> row = QStringLiteral("(not shown)");
        budget::BudgetWatcher watcher({[&plan] { return plan; },
                                       [&mobileToday](QDate from, QDate to) {
                                           const QDate today(2026, 6, 12);
                                           // Answers only when the range includes 12 June, so a
                                           // watcher asking for the wrong cycle would see no use.
                                           // The two 5s are Wi-Fi bytes that a mobile budget must
                                           // leave out.
                                           return from <= today && today <= to
                                                      ? QList<DailyUsage>{{QStringLiteral("2026-06-12"), 5, 5,
                                                                           mobileToday, 0}}
                                                      : QList<DailyUsage>{};
                                       },
                                       [&mobileToday](const QString& network, QDate, QDate) {
                                           // The phone's hotspot: what a budget of that network counts.
                                           return network == u"hotspot" ? QList<DailyUsage>{{QStringLiteral("2026-06-12"), 3 * mobileToday, 0, 0, 0}}
                                                                        : QList<DailyUsage>{};
                                       },
                                       nullptr, &notifier,
                                       [&row](const std::optional<QString>& shown) { row = shown; },
                                       [] { return QDateTime(QDate(2026, 6, 12), QTime(9, 0)); }});
        watcher.check();
        QCOMPARE(row, std::nullopt); // no budget, no row
        // The allowance is 1000 bytes; the unit doesn't scale it. The cycle starts on the 10th, so
        // 12 June is its third day.
        plan = budget::DataBudget{1000, budget::AllowanceUnit::mb, budget::Counts::mobile, {10, false}};
        mobileToday = 790;
        watcher.check();
        QCOMPARE(row, std::optional(QStringLiteral("Budget: 790 B of 1000 B (79 %)")));
        QVERIFY(notifier.titles.isEmpty());
        // Exactly 80 %, which already counts as crossed; the second check() must stay silent.
        mobileToday = 800;
        watcher.check();
        watcher.check();
        QCOMPARE(notifier.titles, QStringList{QStringLiteral("80 % of your data budget used")});
        mobileToday = 1000;
        watcher.check();
        // The 80 % title from before and one new title for the whole allowance.
        QCOMPARE(notifier.titles.size(), 2);
        QCOMPARE(row, std::optional(QStringLiteral("Budget: 1000 B of 1000 B (100 %)")));
        // Counting one network instead: only its bytes, whatever side they were counted on.
        plan = budget::DataBudget{4000, budget::AllowanceUnit::mb, budget::Counts::network, {10, false},
                                  QStringLiteral("hotspot")};
        watcher.check();
        // The hotspot's 3 * 1000 bytes of 4000 make 75 %. Counting the mobile bytes instead would
        // give 25 %.
        QCOMPARE(row.value_or(QString()), QStringLiteral("Budget: 3 KB of 4 KB (75 %)"));
    }
};

// Makes this file a test program of its own, with a QCoreApplication and no need for a display.
QTEST_GUILESS_MAIN(TestBudgetAlerts)
#include "tst_budget_alerts.moc"
