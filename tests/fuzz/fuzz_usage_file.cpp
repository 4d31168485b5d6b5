// usage.json as the usage store loads it: never a crash, never a negative count, and what loads
// is written back and loads again to the same days.
#include "desktop/usage_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::app();
    const QString path = fuzz::asFile(QStringLiteral("usage.json"), data, size);
    const DesktopUsageStore store(path, DesktopUsageStore::OnDamage::leaveAlone);
    const QList<DailyUsage> days = store.range(QStringLiteral("0000-00-00"), QStringLiteral("9999-99-99"));
    std::map<QString, std::array<qint64, 4>> kept;
    for (const DailyUsage& day : days) {
        fuzz::require(day.wifiRx >= 0 && day.wifiTx >= 0 && day.mobileRx >= 0 && day.mobileTx >= 0,
                      "a loaded day holds a negative count");
        kept[day.day] = {day.wifiRx, day.wifiTx, day.mobileRx, day.mobileTx};
    }
    const QString again = fuzz::scratch().filePath(QStringLiteral("usage-again.json"));
    QFile file(again);
    const QByteArray text = DesktopUsageStore::encode(kept);
    fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size(),
                  "the days could not be written back");
    file.close();
    const DesktopUsageStore reloaded(again, DesktopUsageStore::OnDamage::leaveAlone);
    fuzz::require(reloaded.loadError().isEmpty(), "the written days did not load");
    fuzz::require(reloaded.range(QStringLiteral("0000-00-00"), QStringLiteral("9999-99-99")) == days,
                  "the days changed on their way through the file");
    return 0;
}
