#include "desktop/usage_file.h"

#include <QFile>

#include <cmath>
#include <limits>
#include <stdexcept>

nlohmann::json readUsageDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(file.errorString().toStdString());
    return nlohmann::json::parse(bytes.constBegin(), bytes.constEnd());
}

qint64 storedCount(const nlohmann::json& number, const std::string& day)
{
    if (!number.is_number())
        throw std::runtime_error("the value of " + day + " holds something other than numbers");
    if (number.is_number_unsigned()) {
        const auto value = number.get<quint64>();
        return value > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(value);
    }
    if (number.is_number_integer()) {
        const auto value = number.get<qint64>();
        if (value < 0)
            throw std::runtime_error("the value of " + day + " holds a negative or endless count");
        return value;
    }
    const double value = number.get<double>();
    if (!(value >= 0 && std::isfinite(value)))
        throw std::runtime_error("the value of " + day + " holds a negative or endless count");
    return value >= 9223372036854775807.0 ? std::numeric_limits<qint64>::max() : qint64(std::trunc(value));
}

void appendJsonText(QByteArray& out, const QString& text)
{
    // Day keys need no escaping; any other member name is written back exactly as JSON allows.
    const QByteArray utf8 = text.toUtf8();
    bool plain = true;
    for (const char c : utf8) {
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += '"';
        out += utf8;
        out += '"';
    } else {
        out += QByteArray::fromStdString(nlohmann::json(utf8.toStdString()).dump());
    }
}
