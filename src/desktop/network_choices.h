#pragma once

#include "desktop/network_usage_store.h"

#include <QHash>
#include <QString>

#include <functional>

class PreferencesStore;

/// The networks whose traffic the user said counts as mobile data, or never does, by network
/// id (a network left to the link's own rule is absent).
using MobileChoices = QHash<QString, CountsAsMobile>;

/// Whether traffic counts as mobile data under `choice`, `byLink` being the link's own rule.
bool countsAsMobile(CountsAsMobile choice, bool byLink);
/// The same for a known network: by its choice, else by its link when it was last used (or its
/// type, for a network counted before links were noted).
bool countsAsMobile(const MobileChoices& choices, const KnownNetwork& network);
/// Tells the sides of a file by network from before each network's days kept the side they were
/// counted on: a network's day goes, as a whole, to the side `dayTotals` (the usage file's day)
/// put that day's bytes on when it holds one side only, else to the side the network counts on
/// now (what the views showed of it). Nothing happens when the sides are known.
void assignLegacySides(NetworkUsageStore& networks, const std::function<DailyUsage(const QString& day)>& dayTotals,
                       const MobileChoices& choices);
/// Sets a network's choice (automatic: none kept).
void setMobileChoice(MobileChoices& choices, const QString& networkId, CountsAsMobile choice);

/// The choices kept in the preferences as one JSON object, {"<network id>":"always"|"never"}.
/// An unreadable value, or an entry that is neither, reads as left to the link's rule (with the
/// reason in `problem` for the log).
MobileChoices readMobileChoices(const PreferencesStore& preferences, QString* problem = nullptr);
/// Stores the choices (removes the key when there are none). Not awaited: a failed save is
/// reported by the store.
void writeMobileChoices(PreferencesStore& preferences, const MobileChoices& choices);
