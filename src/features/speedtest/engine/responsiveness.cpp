#include "features/speedtest/engine/responsiveness.h"

#include "core/format.h"

#include <QCoreApplication>
#include <QLocale>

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

nlohmann::ordered_json responsivenessJson(const Responsiveness& figures)
{
    nlohmann::ordered_json summary = nlohmann::ordered_json::object();
    const auto direction = [&summary](const char* name, const std::optional<Responsiveness::UnderLoad>& load) {
        if (load)
            summary[name] = {{"latency_ms", load->latency}, {"increase_ms", load->increase}, {"rpm", load->rpm}};
    };
    direction("download", figures.download);
    direction("upload", figures.upload);
    summary["grade"] = figures.grade.toStdString();
    return summary;
}

QString gradeMeaning(const QString& grade)
{
    struct Meaning {
        const char* grade;
        const char* text;
    };
    static constexpr Meaning kMeanings[] = {
        //: What the responsiveness grade A+ means; "busy": while it downloads or uploads at full speed
        {"A+", QT_TRANSLATE_NOOP("Responsiveness", "Hardly slows down while busy: under 5 ms more delay.")},
        //: What the responsiveness grade A means
        {"A", QT_TRANSLATE_NOOP("Responsiveness", "Slows down a little while busy: under 30 ms more delay.")},
        //: What the responsiveness grade B means
        {"B", QT_TRANSLATE_NOOP("Responsiveness", "Slows down noticeably while busy: 30 to 60 ms more delay.")},
        //: What the responsiveness grade C means
        {"C", QT_TRANSLATE_NOOP("Responsiveness",
                                "Slows down a lot while busy (60 to 200 ms more delay): calls and games may stutter.")},
        //: What the responsiveness grade D means
        {"D", QT_TRANSLATE_NOOP("Responsiveness",
                                "Slows down badly while busy (200 to 400 ms more delay): calls and games stutter.")},
        //: What the responsiveness grade F means
        {"F", QT_TRANSLATE_NOOP("Responsiveness", "Nearly stalls while busy: 400 ms or more delay.")},
    };
    for (const Meaning& meaning : kMeanings) {
        if (grade == QLatin1String(meaning.grade))
            return QCoreApplication::translate("Responsiveness", meaning.text);
    }
    return {};
}

QString loadedLatencyText(const Responsiveness::UnderLoad& load)
{
    //: Latency under load: %1 the latency, %2 how much more it is than the idle ping (ms: milliseconds)
    return QCoreApplication::translate("Responsiveness", "%1 ms (+%2 ms)")
        .arg(formatMs(load.latency), formatMs(load.increase));
}

QString rpmFigure(double rpm)
{
    // Grouped as the language groups thousands ("1,107" in English, "1.107" in German).
    const QLocale shown = displayLocale();
    const QLocale grouping = shown.language() == QLocale::C ? QLocale(QLocale::English) : QLocale(shown.name());
    return grouping.toString(qRound64(rpm));
}

QString rpmText(double rpm)
{
    //: %1: a count of round trips per minute; RPM: round trips per minute
    return QCoreApplication::translate("Responsiveness", "%1 RPM").arg(rpmFigure(rpm));
}

QVariantMap underLoadView(const std::optional<Responsiveness>& figures)
{
    if (!figures)
        return {};
    QVariantList directions;
    const auto direction = [&directions](const QString& label, const QString& tint,
                                         const std::optional<Responsiveness::UnderLoad>& load) {
        if (!load)
            return;
        directions.append(QVariantMap{{QStringLiteral("label"), label},
                                      {QStringLiteral("icon"), tint == u"download" ? QStringLiteral("arrowDown")
                                                                                    : QStringLiteral("arrowUp")},
                                      {QStringLiteral("tint"), tint},
                                      {QStringLiteral("latency"), loadedLatencyText(*load)},
                                      {QStringLiteral("rpm"), rpmText(load->rpm)}});
    };
    //: Latency under load: the row measured while the test downloaded
    direction(QCoreApplication::translate("Responsiveness", "Downloading"), QStringLiteral("download"),
              figures->download);
    //: Latency under load: the row measured while the test uploaded
    direction(QCoreApplication::translate("Responsiveness", "Uploading"), QStringLiteral("upload"), figures->upload);
    return {{QStringLiteral("grade"), figures->grade},
            {QStringLiteral("meaning"), gradeMeaning(figures->grade)},
            {QStringLiteral("directions"), directions}};
}
