#pragma once

#include <QString>

#include <optional>

// The enumerations of the preferences. Each is stored as its position in the list.

enum class ThemeMode { system, light, dark };
enum class TestUnit { mbps, mbs };
enum class IconMode { total, download, upload };
enum class NotifStyle { classic, dashboard, graph, minimal };

/// The enumeration value stored at `index`, or none when the index is outside the list.
template <typename Enum, int Count> std::optional<Enum> enumAt(std::optional<qint64> index)
{
    if (!index || *index < 0 || *index >= Count)
        return std::nullopt;
    return Enum(*index);
}
