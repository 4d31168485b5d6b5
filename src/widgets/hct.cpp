/*
 * Converts colours between ARGB and hue, chroma and tone, and derives a whole colour scheme from
 * one seed. Hue and chroma come from the CAM16 model, tone is L*, so a tone alone fixes the
 * luminance. The way in is direct arithmetic; the way back, Hct::solve(), searches for the
 * lightness J that gives the wanted luminance and, when sRGB cannot show the colour, for the
 * largest chroma that fits. Both directions must share the conditions in viewing(), or a colour
 * would not survive the round trip.
 */
#include "widgets/hct.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// sRGB (linear, 0..100) ↔ CIE XYZ (D65, Y 0..100).
constexpr double kSrgbToXyz[3][3] = {
    {0.41233895, 0.35762064, 0.18051042}, {0.2126, 0.7152, 0.0722}, {0.01932141, 0.11916382, 0.95034478}};
// The inverse of the matrix above; the two must be changed together.
constexpr double kXyzToSrgb[3][3] = {{3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
                                     {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
                                     {0.05562093689691305, -0.20395524564742123, 1.0571799111220335}};
constexpr double kWhite[3] = {95.047, 100.0, 108.883};

// Undoes the sRGB transfer curve, which is a straight line near black and a power curve above:
// channel 128 becomes about 21.6, channel 255 becomes 100.
double linearized(int channel)
{
    const double normalized = channel / 255.0;
    const double linear = normalized <= 0.040449936 ? normalized / 12.92 : std::pow((normalized + 0.055) / 1.055, 2.4);
    return linear * 100.0;
}

int delinearized(double linear)
{
    const double normalized = linear / 100.0;
    const double value = normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    // The clamp absorbs values slightly outside 0..100, which inGamut() lets through.
    return std::clamp(int(std::lround(value * 255.0)), 0, 255);
}

double labF(double t)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    // Near zero a straight line replaces the cube root, whose slope would be infinite there. At t
    // = 0 this gives 16 / 116, so that lstarFromY(0) is 0.
    return t > e ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

double labInvf(double ft)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    const double cube = ft * ft * ft;
    return cube > e ? cube : (116.0 * ft - 16.0) / kappa;
}

double yFromLstar(double lstar)
{
    // Tone is not proportional to luminance: tone 50 gives (66 / 116)³ × 100, a Y of about 18.4.
    return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return 116.0 * labF(y / 100.0) - 16.0;
}

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double sanitized(double degrees)
{
    // fmod keeps the sign of its input, hence the correction below: 390 becomes 30, and -30
    // becomes 330.
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

/// The default viewing conditions, computed once.
struct Viewing {
    // Constants of the CAM16 formulas that depend only on the surroundings, not on the colour: for
    // instance n is the background's luminance relative to white, about 0.18 here, and fl and rgbD
    // scale the cone responses.
    double n, aw, nbb, ncb, c, nc, fl, flRoot, z;
    double rgbD[3];

    Viewing()
    {
        const double adaptingLuminance = (200.0 / std::numbers::pi) * yFromLstar(50.0) / 100.0;
        const double backgroundY = yFromLstar(50.0);
        const double rW = kWhite[0] * 0.401288 + kWhite[1] * 0.650173 + kWhite[2] * -0.051461;
        const double gW = kWhite[0] * -0.250268 + kWhite[1] * 1.204414 + kWhite[2] * 0.045854;
        const double bW = kWhite[0] * -0.002079 + kWhite[1] * 0.048952 + kWhite[2] * 0.953127;
        const double f = 0.8 + 2.0 / 10.0; // average surround
        c = 0.69;
        nc = f;
        // The degree of adaptation to the white point, about 0.84 here: 1 would discount the white
        // fully, 0 not at all.
        const double d = std::clamp(f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);
        rgbD[0] = d * (100.0 / rW) + 1.0 - d;
        rgbD[1] = d * (100.0 / gW) + 1.0 - d;
        rgbD[2] = d * (100.0 / bW) + 1.0 - d;
        const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
        const double k4 = k * k * k * k;
        const double k4F = 1.0 - k4;
        fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
        flRoot = std::pow(fl, 0.25);
        n = backgroundY / kWhite[1];
        z = 1.48 + std::sqrt(n);
        nbb = 0.725 / std::pow(n, 0.2);
        ncb = nbb;
        const double rgbW[3] = {rW, gW, bW};
        double rgbA[3];
        for (int i = 0; i < 3; ++i) {
            const double factor = std::pow(fl * rgbD[i] * rgbW[i] / 100.0, 0.42);
            rgbA[i] = 400.0 * factor / (factor + 27.13);
        }
        // The achromatic response of white. Cam16::fromArgb() divides by it, which puts white at J
        // = 100. It needs nbb, fl and rgbD, so it comes last.
        aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * nbb;
    }
};

const Viewing& viewing()
{
    static const Viewing conditions;
    return conditions;
}

void xyzOf(Argb argb, double xyz[3])
{
    // The alpha byte is ignored, and argbOfLinear() always writes an opaque one.
    const double rgb[3] = {linearized(int((argb >> 16) & 0xFF)), linearized(int((argb >> 8) & 0xFF)),
                           linearized(int(argb & 0xFF))};
    for (int i = 0; i < 3; ++i)
        xyz[i] = kSrgbToXyz[i][0] * rgb[0] + kSrgbToXyz[i][1] * rgb[1] + kSrgbToXyz[i][2] * rgb[2];
}

/// Linear sRGB (0..100) of an XYZ colour.
void linearRgbOf(const double xyz[3], double rgb[3])
{
    for (int i = 0; i < 3; ++i)
        rgb[i] = kXyzToSrgb[i][0] * xyz[0] + kXyzToSrgb[i][1] * xyz[1] + kXyzToSrgb[i][2] * xyz[2];
}

Argb argbOfLinear(const double rgb[3])
{
    return 0xFF000000u | (Argb(delinearized(rgb[0])) << 16) | (Argb(delinearized(rgb[1])) << 8) |
           Argb(delinearized(rgb[2]));
}

bool inGamut(const double rgb[3])
{
    // Rounding in the matrices can push a displayable colour just past 0 or 100; without slack,
    // colours on the edge of the gamut would be refused.
    constexpr double slack = 0.01;
    return std::all_of(rgb, rgb + 3, [](double v) { return v >= -slack && v <= 100.0 + slack; });
}

/// The colour of this hue and chroma whose Y matches the tone, if sRGB can show it.
bool findByJ(double hue, double chroma, double targetY, double rgb[3])
{
    double low = 0.0, high = 100.0;
    double xyz[3];
    // Bisection, relying on Y rising with J at a fixed hue and chroma. Forty halvings narrow
    // 0..100 to about 1e-10.
    for (int step = 0; step < 40; ++step) {
        const double j = (low + high) / 2.0;
        Cam16::toXyz(j, chroma, hue, xyz);
        if (xyz[1] < targetY)
            low = j;
        else
            high = j;
    }
    Cam16::toXyz((low + high) / 2.0, chroma, hue, xyz);
    linearRgbOf(xyz, rgb);
    // If no J reaches the target, the search ends at a bound with the wrong Y, so that is checked
    // as well as the gamut. `rgb` is filled in even on failure and is meaningful only when this
    // returns true.
    return inGamut(rgb) && std::abs(xyz[1] - targetY) < 0.02;
}

} // namespace

Cam16 Cam16::fromArgb(Argb argb)
{
    const Viewing& vc = viewing();
    double xyz[3];
    xyzOf(argb, xyz);
    const double rC = 0.401288 * xyz[0] + 0.650173 * xyz[1] - 0.051461 * xyz[2];
    const double gC = -0.250268 * xyz[0] + 1.204414 * xyz[1] + 0.045854 * xyz[2];
    const double bC = -0.002079 * xyz[0] + 0.048952 * xyz[1] + 0.953127 * xyz[2];
    const double cone[3] = {vc.rgbD[0] * rC, vc.rgbD[1] * gC, vc.rgbD[2] * bC};
    double adapted[3];
    for (int i = 0; i < 3; ++i) {
        // Cone responses can be negative, and a negative base with a fractional exponent gives
        // NaN: the magnitude is compressed and the sign put back afterwards.
        const double factor = std::pow(vc.fl * std::abs(cone[i]) / 100.0, 0.42);
        adapted[i] = std::copysign(1.0, cone[i]) * 400.0 * factor / (factor + 27.13);
    }
    const double a = (11.0 * adapted[0] - 12.0 * adapted[1] + adapted[2]) / 11.0;
    const double b = (adapted[0] + adapted[1] - 2.0 * adapted[2]) / 9.0;
    const double u = (20.0 * adapted[0] + 20.0 * adapted[1] + 21.0 * adapted[2]) / 20.0;
    const double p2 = (40.0 * adapted[0] + 20.0 * adapted[1] + adapted[2]) / 20.0;
    // a and b are the red-green and yellow-blue differences; hue is their angle, brought from
    // atan2's -180..180 to 0..360.
    const double hue = sanitized(degrees(std::atan2(b, a)));
    const double ac = p2 * vc.nbb;
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double eHue = 0.25 * (std::cos(radians(huePrime) + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    // Chroma carries the factor √(J / 100), which toXyz() divides out again.
    return {hue, alpha * std::sqrt(j / 100.0), j};
}

void Cam16::toXyz(double j, double chroma, double hue, double xyz[3])
{
    const Viewing& vc = viewing();
    // Black has J = 0, which would divide by zero. With alpha at 0, t and gamma become 0 as well,
    // leaving a colour without hue.
    const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(j / 100.0);
    const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, vc.n), 0.73), 1.0 / 0.9);
    const double hRad = radians(hue);
    const double eHue = 0.25 * (std::cos(hRad + 2.0) + 3.8);
    const double ac = vc.aw * std::pow(j / 100.0, 1.0 / vc.c / vc.z);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double p2 = ac / vc.nbb;
    const double hSin = std::sin(hRad), hCos = std::cos(hRad);
    // Solves the forward formula for the length of the (a, b) vector; the hue's sine and cosine
    // then split it into its two parts.
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos, b = gamma * hSin;
    const double adapted[3] = {(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
                               (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                               (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
    double cone[3];
    for (int i = 0; i < 3; ++i) {
        // Inverts the compression 400x / (x + 27.13) on the magnitude, with the sign restored in
        // the next step.
        const double base = std::max(0.0, 27.13 * std::abs(adapted[i]) / (400.0 - std::abs(adapted[i])));
        cone[i] = std::copysign(1.0, adapted[i]) * (100.0 / vc.fl) * std::pow(base, 1.0 / 0.42) / vc.rgbD[i];
    }
    // The inverse of the cone matrix that fromArgb() applies.
    xyz[0] = 1.86206786 * cone[0] - 1.01125463 * cone[1] + 0.14918677 * cone[2];
    xyz[1] = 0.38752654 * cone[0] + 0.62144744 * cone[1] - 0.00897398 * cone[2];
    xyz[2] = -0.01584150 * cone[0] - 0.03412294 * cone[1] + 1.04996444 * cone[2];
}

double lstarOf(Argb argb)
{
    double xyz[3];
    xyzOf(argb, xyz);
    return lstarFromY(xyz[1]);
}

Argb greyOfLstar(double lstar)
{
    const double y = yFromLstar(lstar);
    // The luminance weights 0.2126, 0.7152 and 0.0722 add up to 1, so three equal channels have a
    // Y equal to their linear value. Tone 50 gives channel 119.
    const int channel = delinearized(y);
    return 0xFF000000u | (Argb(channel) << 16) | (Argb(channel) << 8) | Argb(channel);
}

Hct Hct::fromArgb(Argb argb)
{
    const Cam16 cam = Cam16::fromArgb(argb);
    return {cam.hue, cam.chroma, lstarOf(argb)};
}

Argb Hct::solve(double hue, double chroma, double tone)
{
    // Without chroma, or at black or white, there is no hue to keep, and the search is skipped.
    // Tones outside 0..100 also end up here and are clamped.
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999)
        return greyOfLstar(std::clamp(tone, 0.0, 100.0));
    hue = sanitized(hue);
    const double targetY = yFromLstar(tone);
    double rgb[3];
    if (findByJ(hue, chroma, targetY, rgb))
        return argbOfLinear(rgb);
    // Out of gamut: the largest chroma that still fits, by bisection.
    double low = 0.0, high = chroma;
    double best[3] = {targetY, targetY, targetY};
    // Each success raises the lower bound and keeps its colour, so `best` always belongs to `low`.
    // Twenty-four halvings bring a chroma of 100 to within about 0.00001.
    for (int step = 0; step < 24; ++step) {
        const double middle = (low + high) / 2.0;
        if (findByJ(hue, middle, targetY, rgb)) {
            low = middle;
            std::copy(rgb, rgb + 3, best);
        } else {
            high = middle;
        }
    }
    // `low` still at 0 means that no chroma tried would fit, so the grey of the same tone stands
    // in.
    return low > 0.0 ? argbOfLinear(best) : greyOfLstar(tone);
}

namespace {

/// The tone that reaches `ratio` against `background` tone: lighter on dark backgrounds,
/// darker on light ones, whichever way can reach it.
double foregroundTone(double background, double ratio)
{
    // Solves the contrast ratio (lighter Y + 5) / (darker Y + 5) for the unknown side. Against
    // tone 40, with Y about 11.3, a ratio of 4.5 needs Y of about 68.1, which is tone 86.1; the
    // extra 0.4 makes it 86.5.
    const double y = yFromLstar(background);
    const double lighterY = ratio * (y + 5.0) - 5.0;
    const double darkerY = (y + 5.0) / ratio - 5.0;
    const bool preferLight = std::round(background) < 60.0;
    if (preferLight && lighterY <= 100.0)
        return std::min(100.0, lstarFromY(lighterY) + 0.4);
    if (!preferLight && darkerY >= 0.0)
        return std::max(0.0, lstarFromY(darkerY) - 0.4);
    return preferLight ? 100.0 : 0.0;
}

} // namespace

// Builds palettes of fixed hue and chroma from the seed, then gives each role a tone from one of
// them. Light and dark differ only in the tones picked, never in the palettes.
ColorScheme ColorScheme::fidelity(Argb seed, bool dark)
{
    const Hct source = Hct::fromArgb(seed);
    const TonalPalette primary{source.hue, source.chroma};
    // Less colourful than the seed, by 32 or by half, whichever takes away less: chroma 80 becomes
    // 48, chroma 40 becomes 20.
    const TonalPalette secondary{source.hue, std::max(source.chroma - 32.0, source.chroma * 0.5)};
    // A companion hue for the third role (the views draw nothing in it).
    const TonalPalette tertiary{sanitized(source.hue + 60.0), std::max(source.chroma - 32.0, source.chroma * 0.5)};
    // Surfaces keep a trace of the seed's hue: a seed of chroma 80 tints them with 10.
    const TonalPalette neutral{source.hue, source.chroma / 8.0};
    const TonalPalette neutralVariant{source.hue, source.chroma / 8.0 + 4.0};
    // Fixed, so errors look the same whatever the seed.
    const TonalPalette error{25.0, 84.0};
    const auto pick = [dark](double light, double darkTone) {
        return dark ? darkTone : light;
    };

    ColorScheme s{};
    // The container keeps the seed's own tone where the theme allows: a seed of tone 10 is raised
    // to 20 in dark and to 40 in light. Its text tone therefore has to be worked out from the
    // result, not taken from a table.
    const double containerTone = std::clamp(source.tone, dark ? 20.0 : 40.0, dark ? 60.0 : 90.0);
    s.primary = primary.tone(pick(40, 80));
    s.onPrimary = primary.tone(pick(100, 20));
    s.primaryContainer = primary.tone(containerTone);
    s.onPrimaryContainer = primary.tone(foregroundTone(containerTone, 4.5));
    s.secondary = secondary.tone(pick(40, 80));
    s.onSecondary = secondary.tone(pick(100, 20));
    s.secondaryContainer = secondary.tone(pick(90, 30));
    s.onSecondaryContainer = secondary.tone(pick(10, 90));
    s.tertiary = tertiary.tone(pick(40, 80));
    s.onTertiary = tertiary.tone(pick(100, 20));
    s.tertiaryContainer = tertiary.tone(containerTone);
    s.onTertiaryContainer = tertiary.tone(foregroundTone(containerTone, 4.5));
    s.error = error.tone(pick(40, 80));
    s.onError = error.tone(pick(100, 20));
    s.errorContainer = error.tone(pick(90, 30));
    s.onErrorContainer = error.tone(pick(10, 90));
    s.surface = neutral.tone(pick(98, 6));
    s.onSurface = neutral.tone(pick(10, 90));
    s.onSurfaceVariant = neutralVariant.tone(pick(30, 80));
    s.outline = neutralVariant.tone(pick(50, 60));
    s.outlineVariant = neutralVariant.tone(pick(80, 30));
    // From lowest to highest, the containers step down from 100 to 90 in light and up from 4 to 22
    // in dark.
    s.surfaceContainerLowest = neutral.tone(pick(100, 4));
    s.surfaceContainerLow = neutral.tone(pick(96, 10));
    s.surfaceContainer = neutral.tone(pick(94, 12));
    s.surfaceContainerHigh = neutral.tone(pick(92, 17));
    s.surfaceContainerHighest = neutral.tone(pick(90, 22));
    s.inverseSurface = neutral.tone(pick(20, 90));
    s.inverseOnSurface = neutral.tone(pick(95, 20));
    // The tones of `primary` swapped, so this is the primary colour of the opposite theme.
    s.inversePrimary = primary.tone(pick(80, 40));
    s.shadow = 0xFF000000u;
    s.scrim = 0xFF000000u;
    return s;
}
