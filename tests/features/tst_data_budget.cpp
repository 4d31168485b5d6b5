#include "core/atomic_file.h"
#include "core/preferences_store.h"
#include "desktop/usage_store.h"
#include "features/budget/data_budget.h"

#include <QTemporaryDir>
#include <QtTest>

using budget::AllowanceUnit;
using budget::Counts;
using budget::DataBudget;
using budget::ResetDay;

namespace {

/// A preferences store over a file holding `json`.
struct Stored {
    explicit Stored(const QByteArray& json)
    {
        QFile file(dir.filePath(QString::fromLatin1(PreferencesStore::kFileName)));
        if (file.open(QIODevice::WriteOnly))
            file.write(json);
    }
    // The saves a test started land before their folder goes.
    ~Stored() { waitForPendingWrites(); }
    Stored(const Stored&) = delete;
    Stored& operator=(const Stored&) = delete;

    QTemporaryDir dir;
};

} // namespace

class TestDataBudget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readBack_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<DataBudget>>("budget");
        QTest::addColumn<bool>("problem");
        const auto plan = [](qint64 bytes, AllowanceUnit unit, Counts counts, ResetDay reset) {
            return std::optional(DataBudget{bytes, unit, counts, reset});
        };
        QTest::newRow("an older file: no budget") << QByteArray(R"({"themeMode": 1})") << std::optional<DataBudget>()
                                                  << false;
        QTest::newRow("the allowance alone: mobile, GB, the 1st")
            << QByteArray(R"({"budget.allowance": 5000000000})")
            << plan(5'000'000'000, AllowanceUnit::gb, Counts::mobile, ResetDay{1, false}) << false;
        QTest::newRow("everything, the month's last day")
            << QByteArray(R"({"budget.allowance": 500000000, "budget.unit": 0, "budget.counts": 1, "budget.resetDay": 0})")
            << plan(500'000'000, AllowanceUnit::mb, Counts::all, ResetDay::monthEnd()) << false;
        QTest::newRow("reset day 28") << QByteArray(R"({"budget.allowance": 1, "budget.resetDay": 28})")
                                      << plan(1, AllowanceUnit::gb, Counts::mobile, ResetDay{28, false}) << false;
        for (const char* bad : {R"({"budget.allowance": 0})", R"({"budget.allowance": -1})",
                                R"({"budget.allowance": "5 GB"})", R"({"budget.allowance": 1e300})",
                                R"({"budget.allowance": 1000000000000000001})",
                                R"({"budget.allowance": 1, "budget.resetDay": 29})",
                                R"({"budget.allowance": 1, "budget.resetDay": -1})",
                                R"({"budget.allowance": 1, "budget.resetDay": "last"})",
                                R"({"budget.allowance": 1, "budget.counts": 2})",
                                R"({"budget.allowance": 1, "budget.unit": 7})"})
            QTest::newRow(bad) << QByteArray(bad) << std::optional<DataBudget>() << true;
    }
    void readBack()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<DataBudget>, budget);
        QFETCH(bool, problem);
        Stored stored(json);
        PreferencesStore preferences(stored.dir.path());
        const budget::StoredBudget read = budget::readBudget(preferences);
        QCOMPARE(read.budget, budget);
        QCOMPARE(!read.problem.isEmpty(), problem);
    }

    void writtenAndRemoved()
    {
        Stored stored("{}");
        PreferencesStore preferences(stored.dir.path());
        const DataBudget plan{2'000'000'000, AllowanceUnit::gb, Counts::all, ResetDay::monthEnd()};
        budget::writeBudget(preferences, plan);
        budget::writeAlertState(preferences, {QDate(2026, 11, 30), true, false});
        waitForPendingWrites(); // both: the file read back after the first alone lacks the second
        QCOMPARE(budget::readBudget(PreferencesStore(stored.dir.path())).budget, std::optional(plan));
        QCOMPARE(budget::readAlertState(PreferencesStore(stored.dir.path())),
                 (budget::AlertState{QDate(2026, 11, 30), true, false}));
        budget::writeBudget(preferences, std::nullopt);
        waitForPendingWrites();
        QCOMPARE(budget::readBudget(PreferencesStore(stored.dir.path())).budget, std::nullopt);
        QVERIFY(budget::readBudget(PreferencesStore(stored.dir.path())).problem.isEmpty());
    }

    void countedBytesNeverWrap()
    {
        const DailyUsage day{QStringLiteral("2026-12-01"), 10, 20, 300, 400};
        QCOMPARE(budget::countedBytes(day, Counts::mobile), 700);
        QCOMPARE(budget::countedBytes(day, Counts::all), 730);
        const qint64 huge = std::numeric_limits<qint64>::max() - 1;
        const DailyUsage full{QStringLiteral("2026-12-01"), huge, huge, huge, huge};
        QCOMPARE(budget::countedBytes(full, Counts::all), std::numeric_limits<qint64>::max());
    }
};

QTEST_GUILESS_MAIN(TestDataBudget)
#include "tst_data_budget.moc"
