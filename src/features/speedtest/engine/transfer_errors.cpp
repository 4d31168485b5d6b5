/*
 * Turns libcurl codes and caught exceptions into SpeedTestError values, so that both carry a kind,
 * a message and, where known, a URL.
 */
#include "features/speedtest/engine/transfer_errors.h"

#include <system_error>

SpeedTestError curlError(CURLcode code, const char* detail, const QUrl& url)
{
    // A null or empty detail falls back to curl's general text for the code.
    const QString message = QString::fromUtf8(detail && *detail ? detail : curl_easy_strerror(code));
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return {SpeedTestError::Kind::timeout, message, url};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return {SpeedTestError::Kind::tls, message, url};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2_STREAM:
        return {SpeedTestError::Kind::network, message, url};
    default:
        return {SpeedTestError::Kind::other, message, url};
    }
}

SpeedTestError carried(const std::exception& failure)
{
    // Returned as it is, keeping its kind and URL; the conversion below has no URL to give, and
    // turns a std::system_error into network but a std::bad_alloc into other.
    if (const auto* error = dynamic_cast<const SpeedTestError*>(&failure))
        return *error;
    const bool io = dynamic_cast<const std::system_error*>(&failure) != nullptr;
    return {io ? SpeedTestError::Kind::network : SpeedTestError::Kind::other, QString::fromLocal8Bit(failure.what())};
}
