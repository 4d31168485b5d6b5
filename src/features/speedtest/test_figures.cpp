#include "features/speedtest/test_figures.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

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
    static const QHash<QString, QString> kCities{
        {u"BOM"_s, u"Mumbai"_s}, {u"DEL"_s, u"New Delhi"_s}, {u"MAA"_s, u"Chennai"_s},
        {u"BLR"_s, u"Bengaluru"_s}, {u"HYD"_s, u"Hyderabad"_s}, {u"CCU"_s, u"Kolkata"_s},
        {u"NAG"_s, u"Nagpur"_s}, {u"AMD"_s, u"Ahmedabad"_s}, {u"COK"_s, u"Kochi"_s},
        {u"PAT"_s, u"Patna"_s}, {u"IXC"_s, u"Chandigarh"_s}, {u"BBI"_s, u"Bhubaneswar"_s},
        {u"PNQ"_s, u"Pune"_s}, {u"JAI"_s, u"Jaipur"_s}, {u"LKO"_s, u"Lucknow"_s},
        {u"GAU"_s, u"Guwahati"_s}, {u"KHI"_s, u"Karachi"_s}, {u"LHE"_s, u"Lahore"_s},
        {u"ISB"_s, u"Islamabad"_s}, {u"DAC"_s, u"Dhaka"_s}, {u"CMB"_s, u"Colombo"_s},
        {u"KTM"_s, u"Kathmandu"_s}, {u"SIN"_s, u"Singapore"_s}, {u"HKG"_s, u"Hong Kong"_s},
        {u"NRT"_s, u"Tokyo"_s}, {u"KIX"_s, u"Osaka"_s}, {u"ICN"_s, u"Seoul"_s},
        {u"TPE"_s, u"Taipei"_s}, {u"BKK"_s, u"Bangkok"_s}, {u"KUL"_s, u"Kuala Lumpur"_s},
        {u"CGK"_s, u"Jakarta"_s}, {u"MNL"_s, u"Manila"_s}, {u"SGN"_s, u"Ho Chi Minh City"_s},
        {u"HAN"_s, u"Hanoi"_s}, {u"SYD"_s, u"Sydney"_s}, {u"MEL"_s, u"Melbourne"_s},
        {u"BNE"_s, u"Brisbane"_s}, {u"PER"_s, u"Perth"_s}, {u"AKL"_s, u"Auckland"_s},
        {u"DXB"_s, u"Dubai"_s}, {u"DOH"_s, u"Doha"_s}, {u"RUH"_s, u"Riyadh"_s},
        {u"BAH"_s, u"Bahrain"_s}, {u"MCT"_s, u"Muscat"_s}, {u"TLV"_s, u"Tel Aviv"_s},
        {u"CAI"_s, u"Cairo"_s}, {u"JNB"_s, u"Johannesburg"_s}, {u"CPT"_s, u"Cape Town"_s},
        {u"LOS"_s, u"Lagos"_s}, {u"NBO"_s, u"Nairobi"_s}, {u"LHR"_s, u"London"_s},
        {u"MAN"_s, u"Manchester"_s}, {u"DUB"_s, u"Dublin"_s}, {u"AMS"_s, u"Amsterdam"_s},
        {u"FRA"_s, u"Frankfurt"_s}, {u"CDG"_s, u"Paris"_s}, {u"MAD"_s, u"Madrid"_s},
        {u"BCN"_s, u"Barcelona"_s}, {u"LIS"_s, u"Lisbon"_s}, {u"MXP"_s, u"Milan"_s},
        {u"FCO"_s, u"Rome"_s}, {u"ZRH"_s, u"Zurich"_s}, {u"VIE"_s, u"Vienna"_s},
        {u"BRU"_s, u"Brussels"_s}, {u"CPH"_s, u"Copenhagen"_s}, {u"ARN"_s, u"Stockholm"_s},
        {u"OSL"_s, u"Oslo"_s}, {u"HEL"_s, u"Helsinki"_s}, {u"WAW"_s, u"Warsaw"_s},
        {u"PRG"_s, u"Prague"_s}, {u"BUD"_s, u"Budapest"_s}, {u"OTP"_s, u"Bucharest"_s},
        {u"ATH"_s, u"Athens"_s}, {u"IST"_s, u"Istanbul"_s}, {u"IAD"_s, u"Ashburn"_s},
        {u"EWR"_s, u"Newark"_s}, {u"JFK"_s, u"New York"_s}, {u"BOS"_s, u"Boston"_s},
        {u"ORD"_s, u"Chicago"_s}, {u"DFW"_s, u"Dallas"_s}, {u"IAH"_s, u"Houston"_s},
        {u"ATL"_s, u"Atlanta"_s}, {u"MIA"_s, u"Miami"_s}, {u"DEN"_s, u"Denver"_s},
        {u"LAX"_s, u"Los Angeles"_s}, {u"SJC"_s, u"San Jose"_s}, {u"SEA"_s, u"Seattle"_s},
        {u"PHX"_s, u"Phoenix"_s}, {u"YYZ"_s, u"Toronto"_s}, {u"YUL"_s, u"Montréal"_s},
        {u"YVR"_s, u"Vancouver"_s}, {u"MEX"_s, u"Mexico City"_s}, {u"GRU"_s, u"São Paulo"_s},
        {u"GIG"_s, u"Rio de Janeiro"_s}, {u"EZE"_s, u"Buenos Aires"_s}, {u"SCL"_s, u"Santiago"_s},
        {u"BOG"_s, u"Bogotá"_s}, {u"LIM"_s, u"Lima"_s}};
    return kCities.value(code.toUpper(), code);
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
    QList<QualityRating> ratings;
    ratings << (d >= 25  ? QualityRating{u"Streaming"_s, u"4K"_s}
                : d >= 5 ? QualityRating{u"Streaming"_s, u"HD"_s}
                         : QualityRating{u"Streaming"_s, u"SD"_s, true});
    ratings << (p < 30 && j < 10 ? QualityRating{u"Gaming"_s, u"Great"_s}
                : p < 70         ? QualityRating{u"Gaming"_s, u"Good"_s}
                                 : QualityRating{u"Gaming"_s, u"Laggy"_s, true});
    ratings << (u >= 3 && p < 100 ? QualityRating{u"Video calls"_s, u"Great"_s}
                : u >= 1          ? QualityRating{u"Video calls"_s, u"OK"_s}
                                  : QualityRating{u"Video calls"_s, u"Poor"_s, true});
    return ratings;
}
