#pragma once

#include "widgets/hct.h"

#include <optional>
#include <utility>

/// A colour in HSL: hue in degrees 0..360, saturation, lightness and alpha 0..1.
struct Hsl {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
    double alpha = 1;

    static Hsl of(Argb argb);
    Argb toArgb() const;
};

/// WCAG 2 relative luminance (alpha ignored).
double luminanceOf(Argb argb);
/// WCAG 2 contrast ratio, at least 1.
double contrastRatio(Argb a, Argb b);
/// The colour, darkened or lightened in steps of 0.02 lightness (at most 50), until it reaches
/// `minRatio` against the background.
Argb readableOn(Argb colour, Argb background, double minRatio = 4.5);
/// A fill under which white text reads (the colour darkened by up to ten steps of 0.014), or the
/// colour itself with a very dark tint of its own hue as foreground: (fill, foreground).
std::pair<Argb, Argb> fillFor(Argb colour, double minRatio = 4.5);
/// The colour turned by `degrees` of hue, at the given lightness (and saturation).
Argb shiftHue(Argb colour, double degrees, double lightness, std::optional<double> saturation = std::nullopt);
/// Channel-wise linear interpolation, alpha included.
Argb lerpArgb(Argb a, Argb b, double t);

/// The program's own derived colours, which its views read instead of the scheme.
struct Brand {
    Argb accent, accentAlt, download, upload, muted, glassFill, glassBorder;
    Argb fill, fillAlt, onFill, bigFill, bigFillAlt, onBigFill;
    Argb accentText, downloadText, uploadText;

    /// `cardBackground` is what cards sit on: the text colours are made readable on it.
    static Brand build(Argb seed, bool dark, Argb cardBackground);
    /// Every colour blended by t, except the two foregrounds on fills, which switch at t = 0.5.
    Brand lerp(const Brand* other, double t) const;
    bool operator==(const Brand&) const = default;
};

/// Everything a theme holds that is colour: the scheme (with the dark theme's black surfaces),
/// the page background, and the brand colours.
struct ThemeColors {
    bool dark = false;
    ColorScheme scheme;
    Argb pageBackground = 0;
    Argb cardBackground = 0; ///< what glass cards sit on, for the text colours
    Brand brand;

    static ThemeColors build(Argb seed, bool dark);
};
