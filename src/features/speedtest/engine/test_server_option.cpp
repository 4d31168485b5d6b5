#include "features/speedtest/engine/test_server_option.h"

#include <QFileInfo>
#include <QHostAddress>

namespace {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

std::optional<TestServerOption> parseTestServer(const QString& server, const QString& caFile, QString& why)
{
    const QUrl url(server, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty()) {
        why = QStringLiteral("--server needs an address like https://host or https://host:port");
        return std::nullopt;
    }
    if (url.scheme() == u"http" && !isLoopbackHost(url.host())) {
        why = QStringLiteral("--server takes plain http only on this machine (localhost, 127.0.0.1, ::1); use https");
        return std::nullopt;
    }
    if ((!url.path().isEmpty() && url.path() != u"/") || url.hasQuery() || url.hasFragment()) {
        why = QStringLiteral("--server takes no path or query: each request sets its own");
        return std::nullopt;
    }
    if (!caFile.isEmpty() && !QFileInfo(caFile).isReadable()) {
        why = QStringLiteral("cannot read the CA file %1").arg(caFile);
        return std::nullopt;
    }
    TestServerOption option{url, caFile};
    option.base.setPath({});
    return option;
}
