#pragma once

#include <QtGlobal>

#include <array>

/// The accent colours the settings page offers as swatches, and how a row of swatches wraps in the
/// width it is given.
class AccentSwatches
{
public:
    struct Preset {
        quint32 argb;
        const char* name; ///< in English; shown through the "AccentSwatches" translations
    };
    static const std::array<Preset, 9> kPresets;

    /// Swatches of 48 in a width: the spacing between them and the width of the block they wrap
    /// in, so that rows hold nearly equal numbers. An infinite width keeps one row.
    struct SwatchLayout {
        double spacing = 12;
        double width = 0;
    };
    static SwatchLayout swatchLayout(double width, int swatches = 10);
};
