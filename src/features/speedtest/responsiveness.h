#pragma once

#include "data/speed_test_result.h"

#include <QString>

#include <optional>

/// How a connection holds up under load, from the latency measured while each transfer phase ran.
struct Responsiveness {
    struct UnderLoad {
        double latency = 0;  ///< ms, the median while the phase ran
        double increase = 0; ///< ms over the idle ping, never negative
        double rpm = 0;      ///< round trips per minute: 60,000 / latency
    };
    std::optional<UnderLoad> download;
    std::optional<UnderLoad> upload;
    QString grade; ///< "A+" … "F", from the larger increase
};

/// The grade for an increase of latency under load: A+ below 5 ms, A below 30, B below 60,
/// C below 200, D below 400, F from there on.
QString responsivenessGrade(double increaseMs);

/// None when the result carries no latency under load (older results, a cancelled probe).
std::optional<Responsiveness> responsivenessOf(const SpeedTestResult& result);
