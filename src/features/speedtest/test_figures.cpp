#include "features/speedtest/test_figures.h"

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
    static const QHash<QString, QString> kCities{
        {u"BOM"_qs, u"Mumbai"_qs}, {u"DEL"_qs, u"New Delhi"_qs}, {u"MAA"_qs, u"Chennai"_qs},
        {u"BLR"_qs, u"Bengaluru"_qs}, {u"HYD"_qs, u"Hyderabad"_qs}, {u"CCU"_qs, u"Kolkata"_qs},
        {u"NAG"_qs, u"Nagpur"_qs}, {u"AMD"_qs, u"Ahmedabad"_qs}, {u"COK"_qs, u"Kochi"_qs},
        {u"PAT"_qs, u"Patna"_qs}, {u"IXC"_qs, u"Chandigarh"_qs}, {u"BBI"_qs, u"Bhubaneswar"_qs},
        {u"PNQ"_qs, u"Pune"_qs}, {u"JAI"_qs, u"Jaipur"_qs}, {u"LKO"_qs, u"Lucknow"_qs},
        {u"GAU"_qs, u"Guwahati"_qs}, {u"KHI"_qs, u"Karachi"_qs}, {u"LHE"_qs, u"Lahore"_qs},
        {u"ISB"_qs, u"Islamabad"_qs}, {u"DAC"_qs, u"Dhaka"_qs}, {u"CMB"_qs, u"Colombo"_qs},
        {u"KTM"_qs, u"Kathmandu"_qs}, {u"SIN"_qs, u"Singapore"_qs}, {u"HKG"_qs, u"Hong Kong"_qs},
        {u"NRT"_qs, u"Tokyo"_qs}, {u"KIX"_qs, u"Osaka"_qs}, {u"ICN"_qs, u"Seoul"_qs},
        {u"TPE"_qs, u"Taipei"_qs}, {u"BKK"_qs, u"Bangkok"_qs}, {u"KUL"_qs, u"Kuala Lumpur"_qs},
        {u"CGK"_qs, u"Jakarta"_qs}, {u"MNL"_qs, u"Manila"_qs}, {u"SGN"_qs, u"Ho Chi Minh City"_qs},
        {u"HAN"_qs, u"Hanoi"_qs}, {u"SYD"_qs, u"Sydney"_qs}, {u"MEL"_qs, u"Melbourne"_qs},
        {u"BNE"_qs, u"Brisbane"_qs}, {u"PER"_qs, u"Perth"_qs}, {u"AKL"_qs, u"Auckland"_qs},
        {u"DXB"_qs, u"Dubai"_qs}, {u"DOH"_qs, u"Doha"_qs}, {u"RUH"_qs, u"Riyadh"_qs},
        {u"BAH"_qs, u"Bahrain"_qs}, {u"MCT"_qs, u"Muscat"_qs}, {u"TLV"_qs, u"Tel Aviv"_qs},
        {u"CAI"_qs, u"Cairo"_qs}, {u"JNB"_qs, u"Johannesburg"_qs}, {u"CPT"_qs, u"Cape Town"_qs},
        {u"LOS"_qs, u"Lagos"_qs}, {u"NBO"_qs, u"Nairobi"_qs}, {u"LHR"_qs, u"London"_qs},
        {u"MAN"_qs, u"Manchester"_qs}, {u"DUB"_qs, u"Dublin"_qs}, {u"AMS"_qs, u"Amsterdam"_qs},
        {u"FRA"_qs, u"Frankfurt"_qs}, {u"CDG"_qs, u"Paris"_qs}, {u"MAD"_qs, u"Madrid"_qs},
        {u"BCN"_qs, u"Barcelona"_qs}, {u"LIS"_qs, u"Lisbon"_qs}, {u"MXP"_qs, u"Milan"_qs},
        {u"FCO"_qs, u"Rome"_qs}, {u"ZRH"_qs, u"Zurich"_qs}, {u"VIE"_qs, u"Vienna"_qs},
        {u"BRU"_qs, u"Brussels"_qs}, {u"CPH"_qs, u"Copenhagen"_qs}, {u"ARN"_qs, u"Stockholm"_qs},
        {u"OSL"_qs, u"Oslo"_qs}, {u"HEL"_qs, u"Helsinki"_qs}, {u"WAW"_qs, u"Warsaw"_qs},
        {u"PRG"_qs, u"Prague"_qs}, {u"BUD"_qs, u"Budapest"_qs}, {u"OTP"_qs, u"Bucharest"_qs},
        {u"ATH"_qs, u"Athens"_qs}, {u"IST"_qs, u"Istanbul"_qs}, {u"IAD"_qs, u"Ashburn"_qs},
        {u"EWR"_qs, u"Newark"_qs}, {u"JFK"_qs, u"New York"_qs}, {u"BOS"_qs, u"Boston"_qs},
        {u"ORD"_qs, u"Chicago"_qs}, {u"DFW"_qs, u"Dallas"_qs}, {u"IAH"_qs, u"Houston"_qs},
        {u"ATL"_qs, u"Atlanta"_qs}, {u"MIA"_qs, u"Miami"_qs}, {u"DEN"_qs, u"Denver"_qs},
        {u"LAX"_qs, u"Los Angeles"_qs}, {u"SJC"_qs, u"San Jose"_qs}, {u"SEA"_qs, u"Seattle"_qs},
        {u"PHX"_qs, u"Phoenix"_qs}, {u"YYZ"_qs, u"Toronto"_qs}, {u"YUL"_qs, u"Montréal"_qs},
        {u"YVR"_qs, u"Vancouver"_qs}, {u"MEX"_qs, u"Mexico City"_qs}, {u"GRU"_qs, u"São Paulo"_qs},
        {u"GIG"_qs, u"Rio de Janeiro"_qs}, {u"EZE"_qs, u"Buenos Aires"_qs}, {u"SCL"_qs, u"Santiago"_qs},
        {u"BOG"_qs, u"Bogotá"_qs}, {u"LIM"_qs, u"Lima"_qs}};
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
    ratings << (d >= 25  ? QualityRating{u"Streaming"_qs, u"4K"_qs}
                : d >= 5 ? QualityRating{u"Streaming"_qs, u"HD"_qs}
                         : QualityRating{u"Streaming"_qs, u"SD"_qs, true});
    ratings << (p < 30 && j < 10 ? QualityRating{u"Gaming"_qs, u"Great"_qs}
                : p < 70         ? QualityRating{u"Gaming"_qs, u"Good"_qs}
                                 : QualityRating{u"Gaming"_qs, u"Laggy"_qs, true});
    ratings << (u >= 3 && p < 100 ? QualityRating{u"Video calls"_qs, u"Great"_qs}
                : u >= 1          ? QualityRating{u"Video calls"_qs, u"OK"_qs}
                                  : QualityRating{u"Video calls"_qs, u"Poor"_qs, true});
    return ratings;
}
