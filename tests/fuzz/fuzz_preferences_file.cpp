// preferences.json: the start-up check, the store and the data budget read it without crashing,
// and a budget read from it is always within its limits.
#include "core/preference_keys.h"
#include "core/preferences_store.h"
#include "features/budget/data_budget.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::app();
    const QString dir = fuzz::scratch().filePath(QStringLiteral("preferences"));
    QDir().mkpath(dir);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QFile file(QDir(dir).filePath(QString::fromLatin1(PreferencesStore::kFileName)));
    if (!file.open(QIODevice::WriteOnly) || file.write(fuzz::bytes(data, size)) != qint64(size))
        std::abort();
    file.close();
    setAsideDamagedPreferences(dir);
    const PreferencesStore store(dir);
    // The budget's keys are read and checked together; a bad one means no budget, with a reason.
    const budget::StoredBudget plan = budget::readBudget(store);
    fuzz::require(!plan.budget || (plan.budget->allowance > 0 && plan.budget->allowance <= budget::kMaxAllowance),
                  "a budget with an allowance out of range");
    (void)budget::readAlertState(store);
    for (const QString& key : {prefkey::budgetAllowance, prefkey::budgetResetDay, prefkey::themeMode, prefkey::seed,
                               prefkey::meterEnabled}) {
        (void)store.getBool(key);
        (void)store.getInt(key);
        (void)store.getString(key);
    }
    return 0;
}
