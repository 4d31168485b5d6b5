// What the meter reads from the kernel: a counter file and the routing table, never trusted to
// be well formed. A counter is a non-negative number or none; a default route names an
// interface by one whole field of the table.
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
    fuzz::require(!route || (!route->isEmpty() && !route->contains(u' ') && !route->contains(u'\t') &&
                             !route->contains(u'\n')),
                  "a default route through an interface name that is no field of the table");
    return 0;
}
