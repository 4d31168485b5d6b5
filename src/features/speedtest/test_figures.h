#pragma once

#include <QList>
#include <QString>

/// Where a speed sits on the gauge, 0..1: eight equal sectors over 0, 5, 10, 25, 50, 100, 250,
/// 500 and 1000 (whatever unit is shown), linear inside each.
double gaugeFraction(double mbps);

/// The city of a Cloudflare data centre ("FRA" → "Frankfurt") in the language shown; an unknown
/// code comes back as given.
QString serverLabel(const QString& code);

/// The overall progress of a run: latency the first tenth, then download and upload.
enum class RunPhase { idle, latency, download, upload, done, failed };
double overallProgress(RunPhase phase, double progress);

/// One quality rating of a result: "Streaming", "Gaming" or "Video calls" and its verdict, in
/// English; the page shows their translations (context "QualityRating").
struct QualityRating {
    QString label;
    QString verdict;
    bool worst = false; ///< the worst verdict of its kind (drawn as an error)
    bool operator==(const QualityRating&) const = default;
};
QList<QualityRating> qualityRatings(double downloadMbps, double uploadMbps, double pingMs, double jitterMs);
