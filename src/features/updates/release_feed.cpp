/*
 * Fetches version.json from the product website and turns its Linux part into a ReleaseInfo that
 * can be compared and stored. fetchFromWebsite rules out a timeout, a network error, bad encoding,
 * a wrong status and bad JSON in turn, then hands the object to ReleaseInfo::fromWebsite. A broken
 * feed ends in an exception, while a feed that names no Linux release gives an empty optional, so
 * callers can tell the two apart.
 */
#include "features/updates/release_feed.h"

#include "core/app_config.h"
#include "core/http_request.h"
#include "core/json_numbers.h"

#include <QCoro/QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

} // namespace

QJsonObject UpdatePackage::toJson() const
{
    return {{QStringLiteral("url"), url},
            {QStringLiteral("size"), size},
            {QStringLiteral("sha256"), sha256},
            {QStringLiteral("signature"), signature}};
}

// Gives none instead of throwing, so a malformed package costs the release only its self-install
// and the download page can still be offered. The hash is lower-cased here, so later code sees one
// form whichever case the feed uses.
std::optional<UpdatePackage> UpdatePackage::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue url = object.value(QStringLiteral("url"));
    const QJsonValue sha256 = object.value(QStringLiteral("sha256"));
    const QJsonValue signature = object.value(QStringLiteral("signature"));
    const std::optional<qint64> size = wholeNumber(object.value(QStringLiteral("size")));
    if (!url.isString() || !sha256.isString() || !signature.isString() || !size)
        return std::nullopt;
    return UpdatePackage{url.toString(), *size, sha256.toString().toLower(), signature.toString()};
}

std::optional<ReleaseInfo> ReleaseInfo::fromWebsite(const QJsonObject& feed, const QString& arch)
{
    const QJsonValue linux = feed.value(QStringLiteral("linux"));
    if (!linux.isObject())
        return std::nullopt;
    const QJsonObject release = linux.toObject();
    const QJsonValue version = release.value(QStringLiteral("version"));
    const QJsonValue url = release.value(QStringLiteral("url"));
    const QJsonValue notes = release.value(QStringLiteral("notes"));
    // A missing key and a key of the wrong type differ: without "url" there is no release, but
    // "url": null or a number throws, because JSON null is not undefined.
    if (!version.isUndefined() && !version.isString())
        fail(QStringLiteral("the feed's version is not a text"));
    if (!url.isUndefined() && !url.isString())
        fail(QStringLiteral("the feed's url is not a text"));
    if (!notes.isUndefined() && !notes.isString())
        fail(QStringLiteral("the feed's notes are not a text"));
    if (version.isUndefined() || url.isUndefined())
        return std::nullopt;
    ReleaseInfo info{normalizeVersion(version.toString()), url.toString(),
                     wholeNumber(release.value(QStringLiteral("build"))), std::nullopt};
    // "", "v" or "-rc1" names no release to compare with or to show.
    if (info.version.isEmpty())
        fail(QStringLiteral("the feed's version is empty"));
    const QJsonValue packages = release.value(QStringLiteral("appimage"));
    if (packages.isObject())
        info.package = UpdatePackage::fromJson(packages.toObject().value(arch));
    return info;
}

QString normalizeVersion(const QString& text)
{
    QString version = text.trimmed();
    if (version.startsWith(u'v') || version.startsWith(u'V'))
        version.remove(0, 1);
    if (const qsizetype plus = version.indexOf(u'+'); plus >= 0)
        version.truncate(plus);
    if (const qsizetype dash = version.indexOf(u'-'); dash >= 0)
        version.truncate(dash);
    return version;
}

// Compares the parts as numbers, not as text: "1.10" against "1.9" gives 1 because 10 > 9. Missing
// parts count as 0, so "1.4" equals "1.4.0", and a fourth part is ignored.
int compareVersions(const QString& a, const QString& b)
{
    const QStringList left = normalizeVersion(a).split(u'.');
    const QStringList right = normalizeVersion(b).split(u'.');
    for (qsizetype n = 0; n < 3; ++n) {
        const qint64 x = n < left.size() ? left[n].toLongLong() : 0; // not a number: 0
        const qint64 y = n < right.size() ? right[n].toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QCoro::Task<std::optional<ReleaseInfo>> fetchFromWebsite(const QString& arch, FeedSource source)
{
    if (source.website.isEmpty())
        source.website = QUrl(appconfig::productWebsite());
    QNetworkAccessManager network;
    QUrl address = source.website;
    address.setPath(QStringLiteral("/version.json"));
    QNetworkReply* reply = network.get(httpRequest(address, "Korvane-UpdateCheck"));

    // One deadline covers the connection, then the response.
    ReplyDeadline deadline(reply, source.connectTimeout);
    // Restarting once the request is out gives the response its full time however long connecting
    // took. The lambda refers to locals of this coroutine, which stay alive while it is suspended
    // below.
    QObject::connect(reply, &QNetworkReply::requestSent, reply,
                     [&deadline, &source] { deadline.restart(source.responseTimeout); });
    co_await qCoro(reply).waitForFinished();
    deadline.stop();
    reply->deleteLater();

    if (deadline.expired())
        fail(QStringLiteral("The website did not answer in time"));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP error such as 404 also sets the reply's error, but it comes with a status. Only a
    // reply without one is reported as a network error here; the others go on to the status check.
    if (reply->error() != QNetworkReply::NoError && status == 0)
        fail(reply->errorString());
    const QByteArray body = reply->readAll();
    // Decoded only to find errors: the conversion is lazy, so building the QString is what runs
    // it. Stateless makes a sequence cut off at the end of the body an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8(body));
    if (utf8.hasError())
        fail(QStringLiteral("The feed is not UTF-8 text"));
    if (status != 200)
        fail(QStringLiteral("Website responded ") + QString::number(status));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("The feed is not JSON: ") + error.errorString());
    if (!document.isObject())
        fail(QStringLiteral("The feed is not a JSON object"));
    co_return ReleaseInfo::fromWebsite(document.object(), arch);
}
