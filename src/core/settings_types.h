#pragma once

#include <QString>

#include <array>
#include <optional>

// The enumerations of the preferences. Each is stored as its position in the list.

enum class ThemeMode { system, light, dark };
enum class TestUnit { mbps, mbs };
enum class IconMode { total, download, upload };
enum class NotifStyle { classic, dashboard, graph, minimal };

inline constexpr std::array<const char*, 3> kIconModeNames = {"total", "download", "upload"};
inline constexpr std::array<const char*, 4> kNotifStyleNames = {"classic", "dashboard", "graph", "minimal"};

inline QString nameOf(IconMode mode)
{
    return QString::fromLatin1(kIconModeNames[size_t(mode)]);
}
inline QString nameOf(NotifStyle style)
{
    return QString::fromLatin1(kNotifStyleNames[size_t(style)]);
}

/// The enumeration value stored at `index`, or none when the index is outside the list.
template <typename Enum, int Count> std::optional<Enum> enumAt(std::optional<qint64> index)
{
    if (!index || *index < 0 || *index >= Count)
        return std::nullopt;
    return Enum(*index);
}
