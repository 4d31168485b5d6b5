// usage-networks.json as the store reads it: never a crash, nothing loaded from text that is not
// JSON, never a negative count or a day naming an unknown network, and what loads is written back
// and loads again the same.
#include "desktop/network_usage_store.h"
#include "fuzz_support.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::app();
    const QString path = fuzz::asFile(QStringLiteral("usage-networks.json"), data, size);
    const NetworkUsageStore store(path, NetworkUsageStore::OnDamage::leaveAlone);
    // Its own JSON reader takes nothing a full JSON parser refuses.
    if (!nlohmann::json::accept(data, data + size))
        fuzz::require(!store.loadError().isEmpty(), "a file that is not JSON loaded");
    const QList<KnownNetwork> networks = store.networks();
    const QList<NetworkDayUsage> days = store.range(QStringLiteral(""), QStringLiteral("\U0010FFFF"));
    for (const NetworkDayUsage& day : days) {
        fuzz::require(day.rx >= 0 && day.tx >= 0, "a loaded day holds a negative count");
        fuzz::require(store.network(day.network).has_value(), "a loaded day names an unknown network");
    }
    const QString again = fuzz::scratch().filePath(QStringLiteral("usage-networks-again.json"));
    QFile file(again);
    const QByteArray text = store.encode();
    fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size(),
                  "the figures could not be written back");
    file.close();
    const NetworkUsageStore reloaded(again, NetworkUsageStore::OnDamage::leaveAlone);
    fuzz::require(reloaded.loadError().isEmpty(), "the written figures did not load");
    fuzz::require(reloaded.networks() == networks, "the networks changed on their way through the file");
    fuzz::require(reloaded.range(QStringLiteral(""), QStringLiteral("\U0010FFFF")) == days,
                  "the days changed on their way through the file");
    return 0;
}
