#include "features/speedtest/test_figures.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

double gaugeFraction(double mbps)
{
    static constexpr std::array<double, 9> kBreakpoints{0, 5, 10, 25, 50, 100, 250, 500, 1000};
    if (!(mbps > 0)) // also NaN
        return 0;
    if (mbps >= kBreakpoints.back())
        return 1;
    for (std::size_t i = 0; i + 1 < kBreakpoints.size(); ++i) {
        if (mbps < kBreakpoints[i + 1])
            return (double(i) + (mbps - kBreakpoints[i]) / (kBreakpoints[i + 1] - kBreakpoints[i])) / 8;
    }
    return 1;
}

QString serverLabel(const QString& code)
{
    // Translated when shown: some cities have names of their own in other languages. An unknown
    // code (or a city the server named itself) comes back as given.
    struct City {
        const char* code;
        const char* name;
    };
    static constexpr City kCityNames[] = {
        //: A city with a Cloudflare data centre, shown as where the speed test's server is
        {"BOM", QT_TRANSLATE_NOOP("ServerCity", "Mumbai")},
        {"DEL", QT_TRANSLATE_NOOP("ServerCity", "New Delhi")},
        {"MAA", QT_TRANSLATE_NOOP("ServerCity", "Chennai")},
        {"BLR", QT_TRANSLATE_NOOP("ServerCity", "Bengaluru")},
        {"HYD", QT_TRANSLATE_NOOP("ServerCity", "Hyderabad")},
        {"CCU", QT_TRANSLATE_NOOP("ServerCity", "Kolkata")},
        {"NAG", QT_TRANSLATE_NOOP("ServerCity", "Nagpur")},
        {"AMD", QT_TRANSLATE_NOOP("ServerCity", "Ahmedabad")},
        {"COK", QT_TRANSLATE_NOOP("ServerCity", "Kochi")},
        {"PAT", QT_TRANSLATE_NOOP("ServerCity", "Patna")},
        {"IXC", QT_TRANSLATE_NOOP("ServerCity", "Chandigarh")},
        {"BBI", QT_TRANSLATE_NOOP("ServerCity", "Bhubaneswar")},
        {"PNQ", QT_TRANSLATE_NOOP("ServerCity", "Pune")},
        {"JAI", QT_TRANSLATE_NOOP("ServerCity", "Jaipur")},
        {"LKO", QT_TRANSLATE_NOOP("ServerCity", "Lucknow")},
        {"GAU", QT_TRANSLATE_NOOP("ServerCity", "Guwahati")},
        {"KHI", QT_TRANSLATE_NOOP("ServerCity", "Karachi")},
        {"LHE", QT_TRANSLATE_NOOP("ServerCity", "Lahore")},
        {"ISB", QT_TRANSLATE_NOOP("ServerCity", "Islamabad")},
        {"DAC", QT_TRANSLATE_NOOP("ServerCity", "Dhaka")},
        {"CMB", QT_TRANSLATE_NOOP("ServerCity", "Colombo")},
        {"KTM", QT_TRANSLATE_NOOP("ServerCity", "Kathmandu")},
        {"SIN", QT_TRANSLATE_NOOP("ServerCity", "Singapore")},
        {"HKG", QT_TRANSLATE_NOOP("ServerCity", "Hong Kong")},
        {"NRT", QT_TRANSLATE_NOOP("ServerCity", "Tokyo")},
        {"KIX", QT_TRANSLATE_NOOP("ServerCity", "Osaka")},
        {"ICN", QT_TRANSLATE_NOOP("ServerCity", "Seoul")},
        {"TPE", QT_TRANSLATE_NOOP("ServerCity", "Taipei")},
        {"BKK", QT_TRANSLATE_NOOP("ServerCity", "Bangkok")},
        {"KUL", QT_TRANSLATE_NOOP("ServerCity", "Kuala Lumpur")},
        {"CGK", QT_TRANSLATE_NOOP("ServerCity", "Jakarta")},
        {"MNL", QT_TRANSLATE_NOOP("ServerCity", "Manila")},
        {"SGN", QT_TRANSLATE_NOOP("ServerCity", "Ho Chi Minh City")},
        {"HAN", QT_TRANSLATE_NOOP("ServerCity", "Hanoi")},
        {"SYD", QT_TRANSLATE_NOOP("ServerCity", "Sydney")},
        {"MEL", QT_TRANSLATE_NOOP("ServerCity", "Melbourne")},
        {"BNE", QT_TRANSLATE_NOOP("ServerCity", "Brisbane")},
        {"PER", QT_TRANSLATE_NOOP("ServerCity", "Perth")},
        {"AKL", QT_TRANSLATE_NOOP("ServerCity", "Auckland")},
        {"DXB", QT_TRANSLATE_NOOP("ServerCity", "Dubai")},
        {"DOH", QT_TRANSLATE_NOOP("ServerCity", "Doha")},
        {"RUH", QT_TRANSLATE_NOOP("ServerCity", "Riyadh")},
        {"BAH", QT_TRANSLATE_NOOP("ServerCity", "Bahrain")},
        {"MCT", QT_TRANSLATE_NOOP("ServerCity", "Muscat")},
        {"TLV", QT_TRANSLATE_NOOP("ServerCity", "Tel Aviv")},
        {"CAI", QT_TRANSLATE_NOOP("ServerCity", "Cairo")},
        {"JNB", QT_TRANSLATE_NOOP("ServerCity", "Johannesburg")},
        {"CPT", QT_TRANSLATE_NOOP("ServerCity", "Cape Town")},
        {"LOS", QT_TRANSLATE_NOOP("ServerCity", "Lagos")},
        {"NBO", QT_TRANSLATE_NOOP("ServerCity", "Nairobi")},
        {"LHR", QT_TRANSLATE_NOOP("ServerCity", "London")},
        {"MAN", QT_TRANSLATE_NOOP("ServerCity", "Manchester")},
        {"DUB", QT_TRANSLATE_NOOP("ServerCity", "Dublin")},
        {"AMS", QT_TRANSLATE_NOOP("ServerCity", "Amsterdam")},
        {"FRA", QT_TRANSLATE_NOOP("ServerCity", "Frankfurt")},
        {"CDG", QT_TRANSLATE_NOOP("ServerCity", "Paris")},
        {"MAD", QT_TRANSLATE_NOOP("ServerCity", "Madrid")},
        {"BCN", QT_TRANSLATE_NOOP("ServerCity", "Barcelona")},
        {"LIS", QT_TRANSLATE_NOOP("ServerCity", "Lisbon")},
        {"MXP", QT_TRANSLATE_NOOP("ServerCity", "Milan")},
        {"FCO", QT_TRANSLATE_NOOP("ServerCity", "Rome")},
        {"ZRH", QT_TRANSLATE_NOOP("ServerCity", "Zurich")},
        {"VIE", QT_TRANSLATE_NOOP("ServerCity", "Vienna")},
        {"BRU", QT_TRANSLATE_NOOP("ServerCity", "Brussels")},
        {"CPH", QT_TRANSLATE_NOOP("ServerCity", "Copenhagen")},
        {"ARN", QT_TRANSLATE_NOOP("ServerCity", "Stockholm")},
        {"OSL", QT_TRANSLATE_NOOP("ServerCity", "Oslo")},
        {"HEL", QT_TRANSLATE_NOOP("ServerCity", "Helsinki")},
        {"WAW", QT_TRANSLATE_NOOP("ServerCity", "Warsaw")},
        {"PRG", QT_TRANSLATE_NOOP("ServerCity", "Prague")},
        {"BUD", QT_TRANSLATE_NOOP("ServerCity", "Budapest")},
        {"OTP", QT_TRANSLATE_NOOP("ServerCity", "Bucharest")},
        {"ATH", QT_TRANSLATE_NOOP("ServerCity", "Athens")},
        {"IST", QT_TRANSLATE_NOOP("ServerCity", "Istanbul")},
        {"IAD", QT_TRANSLATE_NOOP("ServerCity", "Ashburn")},
        {"EWR", QT_TRANSLATE_NOOP("ServerCity", "Newark")},
        {"JFK", QT_TRANSLATE_NOOP("ServerCity", "New York")},
        {"BOS", QT_TRANSLATE_NOOP("ServerCity", "Boston")},
        {"ORD", QT_TRANSLATE_NOOP("ServerCity", "Chicago")},
        {"DFW", QT_TRANSLATE_NOOP("ServerCity", "Dallas")},
        {"IAH", QT_TRANSLATE_NOOP("ServerCity", "Houston")},
        {"ATL", QT_TRANSLATE_NOOP("ServerCity", "Atlanta")},
        {"MIA", QT_TRANSLATE_NOOP("ServerCity", "Miami")},
        {"DEN", QT_TRANSLATE_NOOP("ServerCity", "Denver")},
        {"LAX", QT_TRANSLATE_NOOP("ServerCity", "Los Angeles")},
        {"SJC", QT_TRANSLATE_NOOP("ServerCity", "San Jose")},
        {"SEA", QT_TRANSLATE_NOOP("ServerCity", "Seattle")},
        {"PHX", QT_TRANSLATE_NOOP("ServerCity", "Phoenix")},
        {"YYZ", QT_TRANSLATE_NOOP("ServerCity", "Toronto")},
        {"YUL", QT_TRANSLATE_NOOP("ServerCity", "Montréal")},
        {"YVR", QT_TRANSLATE_NOOP("ServerCity", "Vancouver")},
        {"MEX", QT_TRANSLATE_NOOP("ServerCity", "Mexico City")},
        {"GRU", QT_TRANSLATE_NOOP("ServerCity", "São Paulo")},
        {"GIG", QT_TRANSLATE_NOOP("ServerCity", "Rio de Janeiro")},
        {"EZE", QT_TRANSLATE_NOOP("ServerCity", "Buenos Aires")},
        {"SCL", QT_TRANSLATE_NOOP("ServerCity", "Santiago")},
        {"BOG", QT_TRANSLATE_NOOP("ServerCity", "Bogotá")},
        {"LIM", QT_TRANSLATE_NOOP("ServerCity", "Lima")},
    };
    static const QHash<QString, const char*> kCities = [] {
        QHash<QString, const char*> cities;
        for (const City& city : kCityNames)
            cities.insert(QString::fromLatin1(city.code), city.name);
        return cities;
    }();
    const char* name = kCities.value(code.toUpper());
    return name ? QCoreApplication::translate("ServerCity", name) : code;
}

double overallProgress(RunPhase phase, double progress)
{
    const double p = std::clamp(std::isfinite(progress) ? progress : 0.0, 0.0, 1.0);
    switch (phase) {
    case RunPhase::latency: return 0.1 * p;
    case RunPhase::download: return 0.1 + 0.45 * p;
    case RunPhase::upload: return 0.55 + 0.45 * p;
    case RunPhase::done: return 1;
    case RunPhase::idle:
    case RunPhase::failed: break;
    }
    return 0;
}

QList<QualityRating> qualityRatings(double d, double u, double p, double j)
{
    const auto rating = [](const char* label, const char* verdict, bool worst = false) {
        return QualityRating{QString::fromLatin1(label), QString::fromLatin1(verdict), worst};
    };
    //: What a finished test's result is good for: a kind of use, shown beside its verdict
    const char* streaming = QT_TRANSLATE_NOOP("QualityRating", "Streaming");
    //: What a finished test's result is good for: online games
    const char* gaming = QT_TRANSLATE_NOOP("QualityRating", "Gaming");
    //: What a finished test's result is good for: video calls
    const char* calls = QT_TRANSLATE_NOOP("QualityRating", "Video calls");
    QList<QualityRating> ratings;
    if (d >= 25)
        //: Verdict for streaming: the best video quality the download allows (4K, HD, SD are video resolutions)
        ratings << rating(streaming, QT_TRANSLATE_NOOP("QualityRating", "4K"));
    else if (d >= 5)
        //: Verdict for streaming: high-definition video
        ratings << rating(streaming, QT_TRANSLATE_NOOP("QualityRating", "HD"));
    else
        //: Verdict for streaming: standard-definition video only
        ratings << rating(streaming, QT_TRANSLATE_NOOP("QualityRating", "SD"), true);
    if (p < 30 && j < 10)
        //: Verdict for gaming or video calls: the best
        ratings << rating(gaming, QT_TRANSLATE_NOOP("QualityRating", "Great"));
    else if (p < 70)
        //: Verdict for gaming: fine
        ratings << rating(gaming, QT_TRANSLATE_NOOP("QualityRating", "Good"));
    else
        //: Verdict for gaming: the game will lag
        ratings << rating(gaming, QT_TRANSLATE_NOOP("QualityRating", "Laggy"), true);
    if (u >= 3 && p < 100)
        ratings << rating(calls, QT_TRANSLATE_NOOP("QualityRating", "Great"));
    else if (u >= 1)
        //: Verdict for video calls: acceptable
        ratings << rating(calls, QT_TRANSLATE_NOOP("QualityRating", "OK"));
    else
        //: Verdict for video calls: the worst
        ratings << rating(calls, QT_TRANSLATE_NOOP("QualityRating", "Poor"), true);
    return ratings;
}
