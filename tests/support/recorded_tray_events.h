#pragma once

#include "desktop/tray_port.h"

#include <QList>

/// What the tray host tells the meter, written down as it comes.
struct RecordedTrayEvents : TrayEvents {
    QCoro::Task<void> menuChosen(TrayMenuId id) override
    {
        chosen << id;
        co_return;
    }
    QCoro::Task<void> menuWillShow() override
    {
        ++menuOpenings;
        co_return;
    }
    QCoro::Task<void> aboutToQuit() override { co_return; }
    void meteredChanged(bool metered) override { meteredChanges << metered; }
    void trayShownChanged(bool shown) override { trayChanges << shown; }

    QList<TrayMenuId> chosen;
    int menuOpenings = 0;
    QList<bool> meteredChanges;
    QList<bool> trayChanges;
};
