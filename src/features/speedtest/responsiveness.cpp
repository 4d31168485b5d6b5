#include "features/speedtest/responsiveness.h"

#include <algorithm>

namespace {

std::optional<Responsiveness::UnderLoad> underLoad(const std::optional<double>& latency, double idlePing)
{
    if (!latency || !(*latency > 0))
        return std::nullopt;
    return Responsiveness::UnderLoad{*latency, std::max(0.0, *latency - idlePing), 60'000.0 / *latency};
}

} // namespace

QString responsivenessGrade(double increaseMs)
{
    struct Step {
        double below;
        const char* grade;
    };
    static constexpr Step kSteps[] = {{5, "A+"}, {30, "A"}, {60, "B"}, {200, "C"}, {400, "D"}};
    for (const Step& step : kSteps) {
        if (increaseMs < step.below)
            return QString::fromLatin1(step.grade);
    }
    return QStringLiteral("F");
}

std::optional<Responsiveness> responsivenessOf(const SpeedTestResult& result)
{
    Responsiveness figures;
    figures.download = underLoad(result.loadedPingDown, result.ping);
    figures.upload = underLoad(result.loadedPingUp, result.ping);
    if (!figures.download && !figures.upload)
        return std::nullopt;
    const double worst = std::max(figures.download ? figures.download->increase : 0.0,
                                  figures.upload ? figures.upload->increase : 0.0);
    figures.grade = responsivenessGrade(worst);
    return figures;
}
