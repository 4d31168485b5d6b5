/*
 * Wraps accent swatches of 48 into rows of nearly equal length and holds the preset colours. The
 * layout tries one row first, then picks a spacing from 6 to 12, then narrows the block so that
 * the rows break evenly.
 */
#include "features/settings/accent_swatches.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSwatch = 48;

/// How many of `n` swatches a row of `width` holds with `spacing`, evened out over the rows.
int balancedPerRow(double width, double spacing, int n)
{
    // At width 400, spacing 12 and 10 swatches, 6 fit; that makes 2 rows, evened out to 5 each
    // instead of 6 and 4.
    const int perRow = std::clamp(int(std::floor((width + spacing) / (spacing + kSwatch))), 1, n);
    const int rows = (n + perRow - 1) / perRow;
    return (n + rows - 1) / rows;
}

bool fitsOneRow(double width, double spacing, int n)
{
    return n * kSwatch + (n - 1) * spacing <= width;
}

} // namespace

const std::array<AccentSwatches::Preset, 9> AccentSwatches::kPresets{{
    // Colour names, translated where they are shown.
    {0xFFFF6D00, QT_TRANSLATE_NOOP("AccentSwatches", "Orange")},
    {0xFFFF3D57, QT_TRANSLATE_NOOP("AccentSwatches", "Coral")},
    {0xFFE91E63, QT_TRANSLATE_NOOP("AccentSwatches", "Pink")},
    {0xFF8E44FF, QT_TRANSLATE_NOOP("AccentSwatches", "Purple")},
    {0xFF3D5AFE, QT_TRANSLATE_NOOP("AccentSwatches", "Indigo")},
    {0xFF00A6FF, QT_TRANSLATE_NOOP("AccentSwatches", "Sky blue")},
    {0xFF00BFA5, QT_TRANSLATE_NOOP("AccentSwatches", "Teal")},
    {0xFF2EBD59, QT_TRANSLATE_NOOP("AccentSwatches", "Green")},
    {0xFFFFB300, QT_TRANSLATE_NOOP("AccentSwatches", "Amber")},
}};

AccentSwatches::SwatchLayout AccentSwatches::swatchLayout(double width, int n)
{
    if (std::isinf(width) || fitsOneRow(width, 12, n))
        return {12, width};
    const int balanced = balancedPerRow(width, 6, n);
    // At width 280, 5 per row leave 40 for 4 gaps: 10 each, less 0.01 so that rounding does not
    // cost the row its fifth swatch.
    const double spacing =
        balanced > 1 ? std::clamp((width - balanced * kSwatch) / (balanced - 1) - 0.01, 6.0, 12.0) : 12.0;
    if (fitsOneRow(width, spacing, n))
        return {spacing, width};
    const int perRow = balancedPerRow(width, spacing, n);
    // The 0.02 is slack for rounding: 5 swatches at spacing 12 give 288.02.
    return {spacing, perRow * kSwatch + (perRow - 1) * spacing + 0.02};
}
