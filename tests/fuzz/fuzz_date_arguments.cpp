// The command line's dates ("korvane usage --from/--to", "yyyy-MM-dd"): a day read from a key is
// a real day whose key is the same text, and the usage page's query over it holds.
#include "core/format.h"
#include "features/usage/usage_query.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::app();
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const QDate day = dayFromKey(text);
    if (!day.isValid())
        return 0;
    fuzz::require(dayKey(day) == text, "a day's key is not the text it was read from");
    const UsageQuery query(day, UsagePeriod::month, day);
    const DateRange range = query.range();
    fuzz::require(range.start <= range.end && range.end == day, "a month ending elsewhere than its last day shown");
    fuzz::require(bucketize({}, query).size() == range.start.daysTo(range.end) + 1, "a bucket per day");
    return 0;
}
