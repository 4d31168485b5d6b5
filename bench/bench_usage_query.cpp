// What switching the usage page's period costs over a usage file of 20 years: the days of a year
// and of five years taken from the store and grouped into month buckets, next to the plain load
// of the same file (which happens once, at start-up) measured in the same run.

#include "bench_support.h"
#include "core/format.h"
#include "features/usage/usage_query.h"
#include "usage_fixture.h"

#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("usage.json"));
    const auto days = bench::twentyYearsOfDays();
    bench::writeUsageFile(path, days);

    qint64 sink = 0;
    const double load = bench::medianMicros([&] { sink += DesktopUsageStore(path).day(QStringLiteral("2016-06-01")).wifiRx; }, 7, 20);

    const DesktopUsageStore store(path);
    const QDate today(2025, 12, 31);
    const UsageQuery year(QDate(2025, 6, 15), UsagePeriod::year, today);
    const UsageQuery fiveYears = year.withCustom({QDate(2021, 1, 1), today});
    auto show = [&](const UsageQuery& query) {
        const DateRange range = query.range();
        const QList<UsageBucket> buckets = bucketize(store.range(dayKey(range.start), dayKey(range.end)), query);
        sink += buckets.size() + buckets.last().wifiRx;
    };
    const double yearView = bench::medianMicros([&] { show(year); }, 7, 200);
    const double fiveYearView = bench::medianMicros([&] { show(fiveYears); }, 7, 50);

    std::printf("usage file of %zu days\n", days.size());
    std::printf("load of the file: %.3f ms\n", load / 1000);
    std::printf("year view (365 days into 12 months): %.3f ms (ratio to the load %.3f)\n", yearView / 1000,
                yearView / load);
    std::printf("five-year custom view (1,826 days into 60 months): %.3f ms (ratio to the load %.3f)\n",
                fiveYearView / 1000, fiveYearView / load);
    return sink == 42 ? 1 : 0;
}
