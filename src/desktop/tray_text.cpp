#include "desktop/tray_text.h"

namespace {

constexpr QChar kDown = u'↓';
constexpr QChar kUp = u'↑';

QString joined(const QList<TrayLine>& lines, const QString& separator)
{
    QStringList texts;
    for (const TrayLine& line : lines)
        texts << line.text();
    return texts.join(separator);
}

} // namespace

QList<TrayLine> TrayReading::lines() const
{
    const TrayLine down{kDown, formatLiveSpeed(bits, rx)};
    const TrayLine up{kUp, formatLiveSpeed(bits, tx)};
    switch (mode) {
    case IconMode::download:
        return {down};
    case IconMode::upload:
        return {up};
    case IconMode::total:
        break;
    }
    return {down, up};
}

QList<TrayLine> TrayReading::guideLines() const
{
    const SpeedParts widest{QStringLiteral("999"), bits ? QStringLiteral("Mbps") : QStringLiteral("MB/s")};
    switch (mode) {
    case IconMode::download:
        return {{kDown, widest}};
    case IconMode::upload:
        return {{kUp, widest}};
    case IconMode::total:
        break;
    }
    return {{kDown, widest}, {kUp, widest}};
}

QString TrayReading::label() const
{
    return joined(lines(), QStringLiteral("  "));
}

QString TrayReading::tooltip() const
{
    const TrayReading both{IconMode::total, bits, rx, tx};
    QString text = QStringLiteral("Korvane\n") + joined(both.lines(), QStringLiteral("   "));
    if (!networkName.isEmpty())
        text += u'\n' + networkLabel(net) + QStringLiteral(" · ") + networkName;
    return text;
}

QString TrayReading::guide() const
{
    return joined(guideLines(), QStringLiteral("  "));
}

TrayMenu trayMenuItems(const DailyUsage& today, bool mobileInterfacePresent, bool launchAtLogin,
                       const std::optional<QString>& budgetRow)
{
    const qint64 wifi = today.wifiRx + today.wifiTx;
    const qint64 mobile = today.mobileRx + today.mobileTx;
    TrayMenu items{
        TrayMenuItem::row(TrayMenuId::today, QStringLiteral("Today: ") + formatBytes(double(today.total()))),
        TrayMenuItem::row(TrayMenuId::wifi, QStringLiteral("Wi\u2011Fi & Ethernet: ") + formatBytes(double(wifi)) +
                                       QStringLiteral("   ↓ ") + formatBytes(double(today.wifiRx)) +
                                       QStringLiteral("  ↑ ") + formatBytes(double(today.wifiTx))),
    };
    if (mobile > 0 || mobileInterfacePresent)
        items << TrayMenuItem::row(TrayMenuId::mobile, QStringLiteral("Mobile: ") + formatBytes(double(mobile)));
    if (budgetRow)
        items << TrayMenuItem::row(TrayMenuId::budget, *budgetRow);
    items << TrayMenuItem::separator() << TrayMenuItem::command(TrayMenuId::open, QStringLiteral("Open Korvane"))
          << TrayMenuItem::check(TrayMenuId::login, QStringLiteral("Start at login"), launchAtLogin)
          << TrayMenuItem::separator() << TrayMenuItem::command(TrayMenuId::quit, QStringLiteral("Quit Korvane"));
    return items;
}
