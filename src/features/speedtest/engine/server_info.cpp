/*
 * Collects server facts across responses, where the first value found for each one stays.
 */
#include "features/speedtest/engine/server_info.h"

#include <QList>

void ServerFacts::merge(const ServerInfo& info)
{
    if (!colo && info.ray) {
        const qsizetype dash = info.ray->lastIndexOf(u'-');
        // "abc-ams" gives "AMS"; without a dash a later response may still supply it.
        if (dash >= 0)
            colo = info.ray->mid(dash + 1).toUpper();
    }
    if (!city)
        city = info.city;
    if (!ip)
        ip = info.ip;
}

QString firstHeaderValue(const QByteArray& value)
{
    return QString::fromLatin1(value.split(',').constFirst().trimmed());
}
