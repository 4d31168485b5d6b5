// One request line on the single-instance socket: a JSON object or refused, never a crash.
#include "core/single_instance.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::app();
    const std::optional<QJsonObject> request = SingleInstance::requestOf(fuzz::bytes(data, size));
    if (request)
        (void)request->value(QStringLiteral("request")).toString();
    return 0;
}
