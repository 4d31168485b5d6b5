#pragma once

#include "desktop/network_usage_store.h"

#include <QHash>
#include <QString>

class PreferencesStore;

/// The networks whose traffic the user said counts as mobile data, or never does, by network
/// id (a network left to the link's own rule is absent).
using MobileChoices = QHash<QString, CountsAsMobile>;

/// Whether traffic counts as mobile data under `choice`, `byLink` being the link's own rule.
bool countsAsMobile(CountsAsMobile choice, bool byLink);
/// The same for a known network: by its choice, else by its link when it was last used (or its
/// type, for a network counted before links were noted).
bool countsAsMobile(const MobileChoices& choices, const KnownNetwork& network);
/// Sets a network's choice (automatic: none kept).
void setMobileChoice(MobileChoices& choices, const QString& networkId, CountsAsMobile choice);

/// The choices kept in the preferences as one JSON object, {"<network id>":"always"|"never"}.
/// An unreadable value, or an entry that is neither, reads as left to the link's rule (with the
/// reason in `problem` for the log).
MobileChoices readMobileChoices(const PreferencesStore& preferences, QString* problem = nullptr);
/// Stores the choices (removes the key when there are none). Not awaited: a failed save is
/// reported by the store.
void writeMobileChoices(PreferencesStore& preferences, const MobileChoices& choices);
