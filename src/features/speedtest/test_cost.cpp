#include "features/speedtest/test_cost.h"

#include "core/format.h"
#include "features/speedtest/engine/speed_test_engine.h"

#include <QCoreApplication>
#include <QStringList>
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
    static const char* const kUnits[] = {QT_TRANSLATE_NOOP("Units", "B"), QT_TRANSLATE_NOOP("Units", "KB"),
                                         QT_TRANSLATE_NOOP("Units", "MB"), QT_TRANSLATE_NOOP("Units", "GB"),
                                         QT_TRANSLATE_NOOP("Units", "TB")};
    double value = double(std::max<qint64>(0, bytes));
    int unit = 0;
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    const QString unitText = QCoreApplication::translate("Units", kUnits[unit]);
    if (value >= 10) {
        // Two significant figures: 183 → 180, 52.3 → 52.
        const double step = value >= 100 ? 10 : 1;
        return QStringLiteral("%1 %2").arg(qRound64(value / step) * qint64(step)).arg(unitText);
    }
    return QStringLiteral("%1 %2").arg(formatNumber(value, unit == 0 ? 0 : 1), unitText);
}

QString mobileQuestion(std::optional<qint64> likely, bool light, const std::optional<budget::CycleUse>& budget)
{
    // One sentence each, joined with a space.
    QStringList sentences;
    if (light)
        //: Asked before a light test on mobile data
        sentences << QCoreApplication::translate("TestCost", "A light test downloads and uploads as fast as your "
                                                             "connection allows, stopping each direction after 25 MB.");
    else
        //: Asked before a speed test on mobile data
        sentences << QCoreApplication::translate("TestCost", "A speed test downloads and uploads as much data as your "
                                                             "connection allows for a few seconds.");
    if (likely)
        //: %1: an amount of data, such as "180 MB"
        sentences << QCoreApplication::translate("TestCost", "This one will likely use about %1.")
                         .arg(roughBytes(*likely));
    else if (!light)
        //: 4G/5G: mobile networks
        sentences << QCoreApplication::translate("TestCost", "On fast 4G/5G this can be several hundred MB.");
    if (budget && budget->left() > 0) {
        //: %1: an amount of data, such as "3.00 GB"; a cycle: the period the data budget is for
        sentences << QCoreApplication::translate("TestCost", "Your data budget has %1 left this cycle.")
                         .arg(formatBytes(double(budget->left())));
    } else if (budget) {
        sentences << QCoreApplication::translate("TestCost", "Your data budget for this cycle is used up.");
    }
    return sentences.join(u' ');
}

} // namespace test_cost
