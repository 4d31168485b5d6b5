#include "desktop/tray_text.h"

#include <QCoreApplication>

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

QList<TrayLine> TrayReading::lines(Wording wording) const
{
    const TrayLine down{kDown, formatLiveSpeed(bits, rx, wording)};
    const TrayLine up{kUp, formatLiveSpeed(bits, tx, wording)};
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
    // In the units as the live speeds are written, in the language shown.
    const SpeedParts widest{QStringLiteral("999"), bits ? QCoreApplication::translate("Units", "Mbps")
                                                        : QCoreApplication::translate("Units", "MB/s")};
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

QString TrayReading::plainLabel() const
{
    return joined(lines(Wording::plain), QStringLiteral("  "));
}

QString TrayReading::tooltip() const
{
    const TrayReading both{IconMode::total, bits, rx, tx};
    QString text = QStringLiteral("Korvane\n") + joined(both.lines(), QStringLiteral("   "));
    if (!networkName.isEmpty())
        //: The tray's tooltip: %1 is the kind of network ("Wi‑Fi"), %2 its name
        text += u'\n' + QCoreApplication::translate("TrayText", "%1 · %2").arg(networkLabel(net), networkName);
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
        //: Tray menu: the data used today, %1 an amount ("1.2 GB")
        TrayMenuItem::row(TrayMenuId::today,
                          QCoreApplication::translate("TrayText", "Today: %1").arg(formatBytes(double(today.total())))),
        //: Tray menu: today's data over Wi‑Fi and Ethernet, %1 in all, %2 received, %3 sent
        TrayMenuItem::row(TrayMenuId::wifi, QCoreApplication::translate("TrayText", "Wi‑Fi & Ethernet: %1   ↓ %2  ↑ %3")
                                                .arg(formatBytes(double(wifi)), formatBytes(double(today.wifiRx)),
                                                     formatBytes(double(today.wifiTx)))),
    };
    if (mobile > 0 || mobileInterfacePresent)
        //: Tray menu: today's mobile data, %1 an amount ("1.2 GB")
        items << TrayMenuItem::row(
            TrayMenuId::mobile, QCoreApplication::translate("TrayText", "Mobile: %1").arg(formatBytes(double(mobile))));
    if (budgetRow)
        items << TrayMenuItem::row(TrayMenuId::budget, *budgetRow);
    items << TrayMenuItem::separator()
          << TrayMenuItem::command(TrayMenuId::open, QCoreApplication::translate("TrayText", "Open Korvane"))
          //: Tray menu: check item that starts Korvane, hidden in the tray, when the user logs in
          << TrayMenuItem::check(TrayMenuId::login, QCoreApplication::translate("TrayText", "Start at login"),
                                 launchAtLogin)
          << TrayMenuItem::separator()
          << TrayMenuItem::command(TrayMenuId::quit, QCoreApplication::translate("TrayText", "Quit Korvane"));
    return items;
}
