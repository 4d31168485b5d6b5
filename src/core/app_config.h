#pragma once

#include <QString>

/// Build settings, fixed when the program is built (CMake cache variables).
namespace appconfig {

QString version();
int buildNumber();
/// Host of the speed-test service, without scheme.
QString speedTestHost();
/// Product website, with scheme and without a trailing slash.
QString productWebsite();
QString makerWebsite();
QString supportEmail();
/// Ed25519 public key that verifies releases: 32 bytes as 44 characters of base64.
QString updatePublicKey();

} // namespace appconfig
