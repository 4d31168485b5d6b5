#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

/// One downloadable AppImage of a release.
struct UpdatePackage {
    QString url;
    qint64 size = 0;
    QString sha256;    ///< lower-case hexadecimal
    QString signature; ///< base64 Ed25519 signature

    QJsonObject toJson() const;
    /// Only an object whose "url", "sha256" and "signature" are texts and "size" an integer.
    static std::optional<UpdatePackage> fromJson(const QJsonValue& value);
    bool operator==(const UpdatePackage&) const = default;
};

/// One release, as read from the feed or remembered in the preferences.
struct ReleaseInfo {
    QString version; ///< normalised
    QString url;     ///< the download page
    std::optional<qint64> build;
    std::optional<UpdatePackage> package;

    /// The release for `arch` in a feed object; none when the feed names no Linux release.
    /// Throws std::runtime_error when the feed has the wrong shape.
    static std::optional<ReleaseInfo> fromWebsite(const QJsonObject& feed, const QString& arch);
    bool operator==(const ReleaseInfo&) const = default;
};

/// "V1.4.2-beta+7 " → "1.4.2".
QString normalizeVersion(const QString& text);
/// −1, 0 or 1 comparing the first three numeric parts (a part that is not a number counts as 0).
int compareVersions(const QString& a, const QString& b);

/// Where and how the release feed is fetched.
struct FeedSource {
    QUrl website; ///< the product website; the feed is its "/version.json"
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds responseTimeout{15'000};
};

/// Fetches and reads the release feed. Throws std::runtime_error on any failure.
QCoro::Task<std::optional<ReleaseInfo>> fetchFromWebsite(const QString& arch, FeedSource source = {});
