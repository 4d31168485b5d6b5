#include "features/speedtest/test_cost.h"

#include "core/format.h"
#include "features/speedtest/engine/speed_test_engine.h"

#include <QtMath>

#include <algorithm>
#include <vector>

namespace test_cost {

std::optional<qint64> likelyBytes(const QList<SpeedTestResult>& newestFirst, const QString& net, bool light,
                                  int seconds)
{
    std::vector<qint64> used;
    for (const SpeedTestResult& result : newestFirst) {
        if (result.net == net && result.light == light && result.dataUsed > 0)
            used.push_back(result.dataUsed);
        if (int(used.size()) == kTestsConsidered)
            break;
    }
    if (!used.empty()) {
        std::sort(used.begin(), used.end());
        const std::size_t middle = used.size() / 2;
        return used.size() % 2 == 1 ? used[middle] : (used[middle - 1] + used[middle]) / 2;
    }
    if (newestFirst.isEmpty())
        return std::nullopt;
    // Megabits per second for `seconds`, in bytes; a light test stops each direction early.
    const auto direction = [seconds, light](double mbps) {
        const double bytes = std::max(0.0, mbps) * 1e6 / 8 * seconds;
        return light ? std::min(bytes, double(SpeedTestEngine::kLightPhaseBytes)) : bytes;
    };
    const SpeedTestResult& latest = newestFirst.constFirst();
    return qint64(std::min(direction(latest.download) + direction(latest.upload), 1e15));
}

QString roughBytes(qint64 bytes)
{
    static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
    double value = double(std::max<qint64>(0, bytes));
    int unit = 0;
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    if (value >= 10) {
        // Two significant figures: 183 → 180, 52.3 → 52.
        const double step = value >= 100 ? 10 : 1;
        return QStringLiteral("%1 %2").arg(qRound64(value / step) * qint64(step)).arg(QLatin1String(kUnits[unit]));
    }
    return QStringLiteral("%1 %2").arg(QString::number(value, 'f', unit == 0 ? 0 : 1), QLatin1String(kUnits[unit]));
}

QString mobileQuestion(std::optional<qint64> likely, bool light, const std::optional<budget::CycleUse>& budget)
{
    QString text = light ? QStringLiteral("A light test downloads and uploads as fast as your connection allows, "
                                          "stopping each direction after 25 MB.")
                         : QStringLiteral("A speed test downloads and uploads as much data as your connection "
                                          "allows for a few seconds.");
    if (likely)
        text += QStringLiteral(" This one will likely use about %1.").arg(roughBytes(*likely));
    else if (!light)
        text += QStringLiteral(" On fast 4G/5G this can be several hundred MB.");
    if (budget) {
        text += budget->left() > 0
                    ? QStringLiteral(" Your data budget has %1 left this cycle.").arg(formatBytes(double(budget->left())))
                    : QStringLiteral(" Your data budget for this cycle is used up.");
    }
    return text;
}

} // namespace test_cost
