#pragma once

#include "data/speed_test_result.h"

#include <QString>
#include <QVariantMap>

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

/// What a grade means, in one line for a tooltip.
QString gradeMeaning(const QString& grade);

/// "52 ms (+40 ms)": a direction's latency under load and its increase over the idle ping.
QString loadedLatencyText(const Responsiveness::UnderLoad& load);
/// "1,154": round trips per minute as a whole number with thousands separated.
QString rpmFigure(double rpm);
/// "1,154 RPM".
QString rpmText(double rpm);

/// The figures as the pages draw them: "grade", "meaning", and "directions", one map a measured
/// direction ("label", "icon", "tint", "latency", "rpm"); empty without figures, so that a result
/// stored before latency under load was measured shows nothing rather than zeros.
QVariantMap underLoadView(const std::optional<Responsiveness>& figures);

/// The figures as the command line prints them beside a stored row: {"download": {"latency_ms",
/// "increase_ms", "rpm"}, "upload": {…}, "grade"}, a direction only when it was measured.
nlohmann::ordered_json responsivenessJson(const Responsiveness& figures);
