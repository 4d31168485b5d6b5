#pragma once

#include "data/speed_test_result.h"
#include "features/budget/budget_watcher.h"

#include <QList>
#include <QString>

#include <optional>

/// What a speed test will likely cost in data, said before one runs on mobile data.
namespace test_cost {

/// How many of the latest tests on the same kind of connection the estimate takes the median of.
constexpr int kTestsConsidered = 5;

/// The data a test will likely use, in bytes: the median of what the latest tests of the same
/// kind (light or full) on connection `net` used; without any, the data `seconds` a direction at
/// the latest test's speeds would move (for a light test at most its bytes a direction); none
/// without any test at all. `newestFirst` is the history as stored.
std::optional<qint64> likelyBytes(const QList<SpeedTestResult>& newestFirst, const QString& net, bool light,
                                  int seconds);

/// "180 MB", "52 MB", "1.4 GB": a byte count to two significant figures, in the units the
/// program shows.
QString roughBytes(qint64 bytes);

/// The question's text before a test on mobile data: what the test is, what it will likely use,
/// and what is left of the data budget this cycle, when one is set.
QString mobileQuestion(std::optional<qint64> likely, bool light, const std::optional<budget::CycleUse>& budget);

} // namespace test_cost
