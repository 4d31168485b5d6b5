#pragma once

#include <QtQml/qqmlextensionplugin.h>

// The window's QML modules are linked in statically; a program (or test) that loads them
// includes this header once in one source file.
Q_IMPORT_QML_PLUGIN(KorvanePlugin)
Q_IMPORT_QML_PLUGIN(Korvane_WidgetsPlugin)
Q_IMPORT_QML_PLUGIN(Korvane_AppsPlugin)
Q_IMPORT_QML_PLUGIN(Korvane_TopBarPlugin)
Q_IMPORT_QML_PLUGIN(Korvane_LivePlugin)
Q_IMPORT_QML_PLUGIN(Korvane_NetworksPlugin)
Q_IMPORT_QML_PLUGIN(Korvane_UsagePlugin)
Q_IMPORT_QML_PLUGIN(Korvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvane_SupportPlugin)
Q_IMPORT_QML_PLUGIN(Korvane_SpeedTestPlugin)
Q_IMPORT_QML_PLUGIN(Korvane_HistoryPlugin)
