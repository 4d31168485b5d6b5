// The release feed as the update checker reads it: never a crash; a feed of the wrong shape
// throws as documented, and a release it accepts has a version and, read back from its stored
// form, the same package.
#include "features/updates/update_checker.h"
#include "fuzz_support.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::app();
    const QJsonDocument feed = QJsonDocument::fromJson(fuzz::bytes(data, size));
    if (!feed.isObject())
        return 0;
    for (const QString& arch : {QStringLiteral("x86_64"), QStringLiteral("aarch64")}) {
        try {
            const std::optional<ReleaseInfo> release = ReleaseInfo::fromWebsite(feed.object(), arch);
            if (!release)
                continue;
            fuzz::require(!release->version.isEmpty(), "a release without a version");
            if (release->package)
                fuzz::require(UpdatePackage::fromJson(release->package->toJson()) == release->package,
                              "a package changed on its way through its stored form");
        } catch (const std::runtime_error&) {
            // the wrong shape: the checker reports it
        }
    }
    return 0;
}
