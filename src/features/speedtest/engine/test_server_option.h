#pragma once

#include <QString>
#include <QUrl>

#include <optional>

/// Another speed-test server, as `--server URL [--ca-file PATH]` names it (the window and
/// `korvane speedtest` take the same options).
struct TestServerOption {
    QUrl base;      ///< scheme, host and port; no path
    QString caFile; ///< extra certificate authorities (PEM), or ""
};

/// Checks `--server` and `--ca-file`: https, or plain http to a loopback address only (nothing
/// else may travel unencrypted); no path or query; a readable CA file. Says why in `why` when not.
std::optional<TestServerOption> parseTestServer(const QString& server, const QString& caFile, QString& why);
