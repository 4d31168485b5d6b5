#pragma once

#include "desktop/network_usage_store.h"

#include <QString>

#include <optional>

/// Names the network an interface is on now (with NetworkManager: the active connection of the
/// device behind it). Answers from what it has already heard, without a round trip: the meter
/// asks on every tick.
class NetworkNames
{
public:
    virtual ~NetworkNames() = default;
    /// The network on `interface` now (its seen days left empty), or none when unknown: then the
    /// interface itself stands for its network.
    virtual std::optional<KnownNetwork> networkOn(const QString& interface) const = 0;
    /// Whether `interface` is a tunnel whose bytes also cross another link (a VPN's PPP link),
    /// which the meter then leaves out; as it did before, it knows none.
    virtual bool isTunnel(const QString& interface) const
    {
        (void)interface;
        return false;
    }
};
