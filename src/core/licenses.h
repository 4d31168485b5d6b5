#pragma once

#include <QList>
#include <QString>

#include <functional>

/// One entry of the licences page: a package and its licence text.
struct LicenseEntry {
    QString package;
    QString text;
};

/// The program's licence list. Sources are read only when the list is collected (the licences
/// page), so registering costs nothing at start-up.
class LicenseRegistry
{
public:
    /// Hands entries one by one to `yield`, stopping early when `yield` answers false. A source
    /// that cannot read its text throws.
    using Source = std::function<void(const std::function<bool(const LicenseEntry&)>& yield)>;

    static void addSource(Source source);
    /// Every registered entry, in registration order.
    static QList<LicenseEntry> collect();
    /// The entries one by one, until `yield` answers false.
    static void collect(const std::function<bool(const LicenseEntry&)>& yield);
    /// Forgets every source (tests).
    static void clear();
};

/// Registers the licences of the two fonts, "Manrope" then "Outfit", read from the text assets
/// "assets/fonts/<name in lower case>/OFL.txt".
void registerFontLicenses();

/// Registers Korvane's own licence, then those of the libraries it links (Qt 6, QCoro, libcurl,
/// libsodium, nlohmann-json, OpenSSL) as the build machine's Debian copyright files held them; a
/// library whose file was missing at build time is listed with the name of its licence.
void registerProgramLicenses();
