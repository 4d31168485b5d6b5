// speed_tests.json as the history loads it: never a crash; the rows it keeps read back as
// results or throw, never anything worse.
#include "data/json_history_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::app();
    const QString path = fuzz::asFile(QStringLiteral("speed_tests.json"), data, size);
    const auto store = JsonHistoryStore::open(path, JsonHistoryStore::OnDamage::leaveAlone);
    try {
        const QList<SpeedTestResult> results = store->all();
        for (const SpeedTestResult& result : results)
            fuzz::require(result.toRow().is_object(), "a result did not make a row");
    } catch (const std::exception&) {
        // a row with a missing or wrongly typed value: reported to the caller, as documented
    }
    return 0;
}
