#include "features/speedtest/engine/test_server_option.h"

#include <QCoreApplication>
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
        //: Command-line error; --server is the option's name and the addresses are examples, as typed
        why = QCoreApplication::translate("TestServerOption",
                                          "--server needs an address like https://host or https://host:port");
        return std::nullopt;
    }
    if (url.scheme() == u"http" && !isLoopbackHost(url.host())) {
        //: Command-line error; --server, http, https and the addresses in brackets are typed as they stand
        why = QCoreApplication::translate(
            "TestServerOption", "--server takes plain http only on this machine (localhost, 127.0.0.1, ::1); use https");
        return std::nullopt;
    }
    if ((!url.path().isEmpty() && url.path() != u"/") || url.hasQuery() || url.hasFragment()) {
        //: Command-line error; --server is the option's name. A path or query: the parts of an address after the host
        why = QCoreApplication::translate("TestServerOption", "--server takes no path or query: each request sets its own");
        return std::nullopt;
    }
    if (!caFile.isEmpty() && !QFileInfo(caFile).isReadable()) {
        //: Command-line error; %1: the file's path. CA: certificate authority
        why = QCoreApplication::translate("TestServerOption", "cannot read the CA file %1").arg(caFile);
        return std::nullopt;
    }
    TestServerOption option{url, caFile};
    option.base.setPath({});
    return option;
}
