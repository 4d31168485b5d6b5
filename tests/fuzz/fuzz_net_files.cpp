// What the meter reads from the kernel: a counter file and the routing table, never trusted to
// be well formed. A counter is a non-negative number or none; a default route names an
// interface that appears in the table.
#include "desktop/net_interfaces.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::app();
    const QString path = fuzz::asFile(QStringLiteral("route"), data, size);
    LinuxNetReader::KeptFile counter(path.toStdString());
    const std::optional<qint64> number = counter.number();
    fuzz::require(!number || *number >= 0, "a negative counter");
    const std::optional<std::string_view> text = counter.text();
    fuzz::require(text && text->size() == size, "the file was not read whole");

    static const QString noSysfs = fuzz::scratch().filePath(QStringLiteral("no-sysfs"));
    const LinuxNetReader reader(noSysfs, path);
    const std::optional<QString> route = reader.defaultRouteInterface();
    fuzz::require(!route || (!route->isEmpty() && fuzz::bytes(data, size).contains(route->toUtf8())),
                  "a default route through an interface the table does not name");
    return 0;
}
