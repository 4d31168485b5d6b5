#pragma once

#include <QtGlobal>

/// A colour as 0xAARRGGBB, the way the settings store it.
using Argb = quint32;

/// CAM16 appearance of a colour under the default viewing conditions (sRGB white, adapting
/// luminance of L* 50 grey at 200 lux, average surround): hue in degrees, chroma and lightness J.
struct Cam16 {
    double hue = 0;
    double chroma = 0;
    double j = 0;

    static Cam16 fromArgb(Argb argb);
    /// The XYZ (Y 0..100) of a CAM16 colour given by lightness, chroma and hue.
    static void toXyz(double j, double chroma, double hue, double xyz[3]);
};

/// Hue and chroma of CAM16 with the tone of CIE L* (0 black .. 100 white): the colour space the
/// tonal palettes are built in, where a tone fixes contrast whatever the hue.
struct Hct {
    double hue = 0;
    double chroma = 0;
    double tone = 0;

    static Hct fromArgb(Argb argb);
    /// The sRGB colour with this hue and tone and the chroma asked for, or the largest chroma
    /// sRGB can show at that hue and tone.
    static Argb solve(double hue, double chroma, double tone);
};

/// L* of a colour, and the grey of a given L*.
double lstarOf(Argb argb);
Argb greyOfLstar(double lstar);

/// One hue and chroma at every tone.
struct TonalPalette {
    double hue = 0;
    double chroma = 0;
    Argb tone(double t) const { return Hct::solve(hue, chroma, t); }
};

/// The colour roles the window uses, from a Material Design 3 tonal scheme.
struct ColorScheme {
    Argb primary, onPrimary, primaryContainer, onPrimaryContainer;
    Argb secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    Argb tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    Argb error, onError, errorContainer, onErrorContainer;
    Argb surface, onSurface, onSurfaceVariant, outline, outlineVariant;
    Argb surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
    Argb inverseSurface, inverseOnSurface, inversePrimary, shadow, scrim;

    /// The scheme of the "fidelity" variant: the primary palette keeps the seed's own chroma, and
    /// the primary container keeps the seed's tone, so the chosen colour shows as chosen.
    static ColorScheme fidelity(Argb seed, bool dark);
};
