#include "desktop/usage_file.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

QByteArray readUsageBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(file.errorString().toStdString());
    return bytes;
}

qint64 storedCount(qint64 number, const std::string& day)
{
    if (number < 0)
        throw std::runtime_error("the value of " + day + " holds a negative or endless count");
    return number;
}

qint64 storedCount(quint64 number)
{
    return number > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(number);
}

qint64 storedCount(double number, const std::string& day)
{
    if (!(number >= 0 && std::isfinite(number)))
        throw std::runtime_error("the value of " + day + " holds a negative or endless count");
    return number >= 9223372036854775807.0 ? std::numeric_limits<qint64>::max() : qint64(std::trunc(number));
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
