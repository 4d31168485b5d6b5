#include "data/speed_test_result.h"

#include <stdexcept>

namespace {

[[noreturn]] void typeError(const char* key)
{
    throw std::runtime_error(std::string("history row: \"") + key + "\" is missing or of the wrong type");
}

const nlohmann::ordered_json& member(const nlohmann::ordered_json& row, const char* key)
{
    const auto found = row.find(key);
    if (found == row.end())
        typeError(key);
    return *found;
}

qint64 integer(const nlohmann::ordered_json& row, const char* key)
{
    const auto& value = member(row, key);
    if (!value.is_number_integer())
        typeError(key);
    return value.get<qint64>();
}

double number(const nlohmann::ordered_json& row, const char* key)
{
    const auto& value = member(row, key);
    if (!value.is_number())
        typeError(key);
    return value.get<double>();
}

std::optional<QString> optionalText(const nlohmann::ordered_json& row, const char* key)
{
    const auto found = row.find(key);
    if (found == row.end() || found->is_null())
        return std::nullopt;
    if (!found->is_string())
        typeError(key);
    return QString::fromStdString(found->get<std::string>());
}

std::optional<double> optionalNumber(const nlohmann::ordered_json& row, const char* key)
{
    const auto found = row.find(key);
    if (found == row.end() || found->is_null())
        return std::nullopt;
    if (!found->is_number())
        typeError(key);
    return found->get<double>();
}

nlohmann::ordered_json textOrNull(const std::optional<QString>& text)
{
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}

} // namespace

nlohmann::ordered_json SpeedTestResult::toRow() const
{
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    if (id)
        row["id"] = *id;
    row["ts"] = timestamp.toMSecsSinceEpoch();
    // Stored as JSON numbers (doubles), so 0 is written 0.0 and reads back as the same double.
    row["download"] = download;
    row["upload"] = upload;
    row["ping"] = ping;
    row["jitter"] = jitter;
    row["net"] = net.toStdString();
    row["server"] = textOrNull(server);
    row["ip"] = textOrNull(ip);
    row["data_used"] = dataUsed;
    if (loadedPingDown)
        row["loaded_ping_down"] = *loadedPingDown;
    if (loadedPingUp)
        row["loaded_ping_up"] = *loadedPingUp;
    if (networkName)
        row["network_name"] = networkName->toStdString();
    if (light)
        row["light"] = true;
    return row;
}

SpeedTestResult SpeedTestResult::fromRow(const nlohmann::ordered_json& row)
{
    if (!row.is_object())
        throw std::runtime_error("history row: not an object");
    SpeedTestResult result;
    const auto id = row.find("id");
    if (id != row.end() && !id->is_null()) {
        if (!id->is_number_integer())
            typeError("id");
        result.id = id->get<qint64>();
    }
    result.timestamp = QDateTime::fromMSecsSinceEpoch(integer(row, "ts"));
    result.download = number(row, "download");
    result.upload = number(row, "upload");
    result.ping = number(row, "ping");
    result.jitter = number(row, "jitter");
    const auto& net = member(row, "net");
    if (!net.is_string())
        typeError("net");
    result.net = QString::fromStdString(net.get<std::string>());
    result.server = optionalText(row, "server");
    result.ip = optionalText(row, "ip");
    result.dataUsed = integer(row, "data_used");
    result.loadedPingDown = optionalNumber(row, "loaded_ping_down");
    result.loadedPingUp = optionalNumber(row, "loaded_ping_up");
    result.networkName = optionalText(row, "network_name");
    if (const auto light = row.find("light"); light != row.end()) {
        if (!light->is_boolean())
            typeError("light");
        result.light = light->get<bool>();
    }
    return result;
}

SpeedTestResult SpeedTestResult::withId(qint64 newId) const
{
    SpeedTestResult copy = *this;
    copy.id = newId;
    return copy;
}
