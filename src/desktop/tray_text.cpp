#include "desktop/tray_text.h"

#include "core/format.h"

namespace {

QString down(bool bits, double rate)
{
    return QStringLiteral("↓ ") + formatLiveSpeed(bits, rate).text();
}

QString up(bool bits, double rate)
{
    return QStringLiteral("↑ ") + formatLiveSpeed(bits, rate).text();
}

QVariantMap usageRow(const char* id, const QString& label)
{
    return {{QStringLiteral("id"), QLatin1String(id)},
            {QStringLiteral("label"), label},
            {QStringLiteral("enabled"), false}};
}

QVariantMap item(const char* id, const QString& label)
{
    return {{QStringLiteral("id"), QLatin1String(id)}, {QStringLiteral("label"), label}};
}

QVariantMap separator()
{
    return {{QStringLiteral("separator"), true}};
}

} // namespace

QVariantMap TrayText::toMap() const
{
    return {{QStringLiteral("tooltip"), tooltip}, {QStringLiteral("label"), label}, {QStringLiteral("guide"), guide}};
}

QString trayLabel(IconMode mode, bool bits, double rxPerSecond, double txPerSecond)
{
    switch (mode) {
    case IconMode::download:
        return down(bits, rxPerSecond);
    case IconMode::upload:
        return up(bits, txPerSecond);
    case IconMode::total:
        break;
    }
    return down(bits, rxPerSecond) + QStringLiteral("  ") + up(bits, txPerSecond);
}

TrayText trayText(IconMode mode, bool bits, double rxPerSecond, double txPerSecond)
{
    return {trayLabel(mode, bits, rxPerSecond, txPerSecond),
            QStringLiteral("Korvane\n") + down(bits, rxPerSecond) + QStringLiteral("   ") + up(bits, txPerSecond),
            mode == IconMode::total ? QStringLiteral("↓ 999 MB/s  ↑ 999 MB/s") : QStringLiteral("↓ 999 MB/s")};
}

QVariantList trayMenuItems(const DailyUsage& today, bool mobileInterfacePresent, bool launchAtLogin)
{
    const qint64 wifi = today.wifiRx + today.wifiTx;
    const qint64 mobile = today.mobileRx + today.mobileTx;
    QVariantList items{
        usageRow("today", QStringLiteral("Today: ") + formatBytes(double(today.total()))),
        usageRow("wifi", QStringLiteral("Wi\u2011Fi & Ethernet: ") + formatBytes(double(wifi)) +
                             QStringLiteral("   ↓ ") + formatBytes(double(today.wifiRx)) + QStringLiteral("  ↑ ") +
                             formatBytes(double(today.wifiTx))),
    };
    if (mobile > 0 || mobileInterfacePresent)
        items << usageRow("mobile", QStringLiteral("Mobile: ") + formatBytes(double(mobile)));
    QVariantMap login = item("login", QStringLiteral("Start at login"));
    login.insert(QStringLiteral("checked"), launchAtLogin);
    items << separator() << item("open", QStringLiteral("Open Korvane")) << login << separator()
          << item("quit", QStringLiteral("Quit Korvane"));
    return items;
}
