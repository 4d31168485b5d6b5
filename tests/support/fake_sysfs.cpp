#include "support/fake_sysfs.h"

#include "support/temp_data_home.h"

#include <QDir>
#include <QFile>

FakeSysfs::FakeSysfs()
{
    QDir().mkpath(netDir());
}

void FakeSysfs::add(const FakeInterface& i)
{
    const QString base = netDir() + u'/' + i.name;
    QDir().mkpath(base);
    if (i.ifindex)
        writeFile(base + QStringLiteral("/ifindex"), QByteArray::number(*i.ifindex) + '\n');
    if (i.rx)
        writeFile(base + QStringLiteral("/statistics/rx_bytes"), QByteArray::number(*i.rx) + '\n');
    if (i.tx)
        writeFile(base + QStringLiteral("/statistics/tx_bytes"), QByteArray::number(*i.tx) + '\n');
    if (i.device)
        QFile::link(QStringLiteral("../../devices/fake"),
                    base + QStringLiteral("/device")); // dangling, as a link may be
    if (i.wireless)
        QDir().mkpath(base + QStringLiteral("/wireless"));
    if (i.phy80211)
        QFile::link(QStringLiteral("../../ieee80211/phy0"), base + QStringLiteral("/phy80211"));
    if (i.uevent)
        writeFile(base + QStringLiteral("/uevent"), i.uevent->toUtf8());
    if (i.type)
        writeFile(base + QStringLiteral("/type"), i.type->toUtf8() + '\n');
}

void FakeSysfs::remove(const QString& name)
{
    QDir(netDir() + u'/' + name).removeRecursively();
}

void FakeSysfs::setCounters(const QString& name, qint64 rx, qint64 tx)
{
    const QString base = netDir() + u'/' + name;
    writeFile(base + QStringLiteral("/statistics/rx_bytes"), QByteArray::number(rx) + '\n');
    writeFile(base + QStringLiteral("/statistics/tx_bytes"), QByteArray::number(tx) + '\n');
}

void FakeSysfs::setIfindex(const QString& name, qint64 ifindex)
{
    writeFile(netDir() + u'/' + name + QStringLiteral("/ifindex"), QByteArray::number(ifindex) + '\n');
}

void FakeSysfs::setPppoeSessions(const QStringList& devices)
{
    QByteArray text = "Id       Address              Device\n";
    int id = 1;
    for (const QString& device : devices)
        text += QByteArray::number(id++).rightJustified(8, '0') + " 00:11:22:33:44:55 " + device.toUtf8() + '\n';
    writeFile(pppoePath(), text);
}

void FakeSysfs::setRoutes(const QStringList& lines)
{
    QByteArray text = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    for (const QString& line : lines)
        text += line.toUtf8() + '\n';
    writeFile(routePath(), text);
}

QString FakeSysfs::route(const QString& interface, const QString& destination, const QString& flags, int metric,
                         const QString& mask)
{
    return QStringLiteral("%1\t%2\t0100A8C0\t%3\t0\t0\t%4\t%5\t0\t0\t0")
        .arg(interface, destination, flags)
        .arg(metric)
        .arg(mask);
}
