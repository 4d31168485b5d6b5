/*
 * Derives a theme's colours from one seed colour. Building a theme first settles the scheme's
 * surfaces, then the page and card backgrounds, and last the brand colours, whose text variants
 * depend on the card. Hue and lightness are changed in HSL, and contrast is measured on the packed
 * ARGB value after each conversion back. Nothing here keeps state: each function depends on its
 * arguments alone.
 */
#include "widgets/brand.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Argb kWhite = 0xFFFFFFFFu;
constexpr Argb kLightPage = 0xFFF6F4F2u;

int channel(Argb argb, int shift)
{
    return int((argb >> shift) & 0xFF);
}

Argb fromChannels(int a, int r, int g, int b)
{
    // Without the clamp, a value above 255 or below 0 would spill into the neighbouring channels
    // when shifted.
    const auto clamp = [](int v) {
        return Argb(std::clamp(v, 0, 255));
    };
    return (clamp(a) << 24) | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

Argb opaque(Argb argb)
{
    return argb | 0xFF000000u;
}

double linearChannel(int value)
{
    const double c = value / 255.0;
    // The sRGB curve undone: a short straight piece near black, a power curve above it. Luminance
    // has to be summed over linear light.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Argb alphaOf(Argb rgb, double alpha)
{
    // Replaces whatever alpha `rgb` had. `alpha` must lie within 0..1; 0.75 gives 191.
    return (Argb(std::lround(alpha * 255.0)) << 24) | (rgb & 0x00FFFFFFu);
}

/// A fill's second gradient stop: hue +14°, a little lighter, still under its foreground.
Argb gradientStop(Argb fill, Argb foreground, double minRatio)
{
    Hsl hsl = Hsl::of(fill);
    hsl.hue = std::fmod(hsl.hue + 14.0, 360.0);
    hsl.lightness = std::clamp(hsl.lightness + 0.05, 0.0, 1.0);
    // The shift in hue and lightness can cost contrast, so the result is checked against the
    // foreground once more.
    return readableOn(hsl.toArgb(), foreground, minRatio);
}

} // namespace

Hsl Hsl::of(Argb argb)
{
    const double r = channel(argb, 16) / 255.0, g = channel(argb, 8) / 255.0, b = channel(argb, 0) / 255.0;
    const double maximum = std::max({r, g, b}), minimum = std::min({r, g, b});
    const double delta = maximum - minimum;
    Hsl hsl;
    hsl.alpha = channel(argb, 24) / 255.0;
    hsl.lightness = (maximum + minimum) / 2.0;
    // A grey has no hue, and both stay 0. Leaving here also avoids dividing by zero, below and in
    // the saturation of black and white.
    if (delta == 0.0)
        return hsl;
    if (maximum == r)
        hsl.hue = 60.0 * std::fmod((g - b) / delta, 6.0);
    else if (maximum == g)
        hsl.hue = 60.0 * ((b - r) / delta + 2.0);
    else
        hsl.hue = 60.0 * ((r - g) / delta + 4.0);
    // `fmod` keeps the sign, so reds leaning to blue come out negative: (255, 0, 128) gives about
    // -30, which becomes 330.
    if (hsl.hue < 0)
        hsl.hue += 360.0;
    hsl.saturation = std::clamp(delta / (1.0 - std::abs(2.0 * hsl.lightness - 1.0)), 0.0, 1.0);
    return hsl;
}

Argb Hsl::toArgb() const
{
    // Hue 30 at full saturation and lightness 0.5 has chroma 1 and secondary 0.5. It falls in the
    // first sixth, which gives (255, 128, 0).
    const double chroma = (1.0 - std::abs(2.0 * lightness - 1.0)) * saturation;
    // Expects a hue that is not negative: any negative one would land in the first branch below.
    // Callers wrap it beforehand.
    const double huePrime = std::fmod(hue, 360.0) / 60.0;
    const double secondary = chroma * (1.0 - std::abs(std::fmod(huePrime, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    if (huePrime < 1) {
        r = chroma, g = secondary;
    } else if (huePrime < 2) {
        r = secondary, g = chroma;
    } else if (huePrime < 3) {
        g = chroma, b = secondary;
    } else if (huePrime < 4) {
        g = secondary, b = chroma;
    } else if (huePrime < 5) {
        r = secondary, b = chroma;
    } else {
        r = chroma, b = secondary;
    }
    const double m = lightness - chroma / 2.0;
    const auto byte = [](double v) {
        return int(std::lround(v * 255.0));
    };
    return fromChannels(byte(alpha), byte(r + m), byte(g + m), byte(b + m));
}

double luminanceOf(Argb argb)
{
    return 0.2126 * linearChannel(channel(argb, 16)) + 0.7152 * linearChannel(channel(argb, 8)) +
           0.0722 * linearChannel(channel(argb, 0));
}

double contrastRatio(Argb a, Argb b)
{
    const double la = luminanceOf(a), lb = luminanceOf(b);
    // The 0.05 keeps the divisor above zero for black; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Argb readableOn(Argb colour, Argb background, double minRatio)
{
    Hsl hsl = Hsl::of(opaque(colour));
    // Moves away from the background: darker on a light one, lighter on a dark one. Fifty steps of
    // 0.02 cover the whole range of lightness.
    const double step = luminanceOf(background) > 0.4 ? -0.02 : 0.02;
    for (int i = 0; i < 50; ++i) {
        // Tested before the first step, so a colour that already reads keeps its lightness.
        if (contrastRatio(hsl.toArgb(), background) >= minRatio)
            break;
        hsl.lightness = std::clamp(hsl.lightness + step, 0.0, 1.0);
    }
    return hsl.toArgb();
}

std::pair<Argb, Argb> fillFor(Argb colour, double minRatio)
{
    const Argb solid = opaque(colour);
    const Hsl hsl = Hsl::of(solid);
    // White reaches 4.5 only on a luminance up to about 0.18, and 3.0 up to 0.30. Brighter colours
    // than this limit are too far off for the small darkening below.
    if (luminanceOf(solid) <= 0.45) {
        for (int i = 0; i <= 10; ++i) {
            Hsl candidate = hsl;
            // Starts with the colour itself and takes the first that passes, so the fill stays as
            // close to it as possible. The last try is 0.14 darker.
            candidate.lightness = std::clamp(hsl.lightness - 0.014 * i, 0.0, 1.0);
            const Argb fill = candidate.toArgb();
            if (contrastRatio(fill, kWhite) >= minRatio)
                return {fill, kWhite};
        }
    }
    return {solid, readableOn(Hsl{hsl.hue, 0.6, 0.12, 1.0}.toArgb(), solid, minRatio)};
}

Argb shiftHue(Argb colour, double degrees, double lightness, std::optional<double> saturation)
{
    Hsl hsl = Hsl::of(colour);
    // The second `fmod` brings negative turns back into range: -30 becomes 330. `lightness` is the
    // new value itself, not a change to the old one.
    hsl.hue = std::fmod(std::fmod(hsl.hue + degrees, 360.0) + 360.0, 360.0);
    hsl.lightness = std::clamp(lightness, 0.0, 1.0);
    hsl.saturation = std::clamp(saturation.value_or(hsl.saturation), 0.0, 1.0);
    return hsl.toArgb();
}

Argb lerpArgb(Argb a, Argb b, double t)
{
    const auto mix = [t](int x, int y) {
        // A `t` outside 0..1 extrapolates, and `fromChannels` then limits each channel.
        return int(std::lround(x + (y - x) * t));
    };
    return fromChannels(mix(channel(a, 24), channel(b, 24)), mix(channel(a, 16), channel(b, 16)),
                        mix(channel(a, 8), channel(b, 8)), mix(channel(a, 0), channel(b, 0)));
}

Brand Brand::build(Argb seed, bool dark, Argb card)
{
    const Hsl seedHsl = Hsl::of(seed);
    Hsl accentHsl = seedHsl;
    // Keeps very dark or pale seeds usable as an accent: a lightness of 0.7 becomes 0.62 in the
    // dark theme and 0.52 in the light one.
    accentHsl.lightness = std::clamp(seedHsl.lightness, 0.45, dark ? 0.62 : 0.52);
    const Argb accent = accentHsl.toArgb();

    Brand brand{};
    brand.accent = accent;
    brand.accentAlt = shiftHue(accent, 18.0, std::clamp(seedHsl.lightness + 0.08, 0.5, 0.66));
    brand.download = accent;
    // Nearly the opposite hue. The fixed saturation gives a coloured result even for a grey
    // accent.
    brand.upload = shiftHue(accent, 165.0, dark ? 0.6 : 0.45, 0.85);
    brand.muted = dark ? 0xFFB8B9C9u : 0xFF5E6075u;
    brand.glassFill = dark ? alphaOf(kWhite, 0.045) : alphaOf(kWhite, 0.75);
    brand.glassBorder = dark ? alphaOf(kWhite, 0.08) : alphaOf(0xFF000000u, 0.06);
    std::tie(brand.fill, brand.onFill) = fillFor(accent);
    // The lower ratio of 3.0 lets this fill stay nearer to the accent than the one above.
    std::tie(brand.bigFill, brand.onBigFill) = fillFor(accent, 3.0);
    // Both stops need the fills and foregrounds set just above.
    brand.fillAlt = gradientStop(brand.fill, brand.onFill, 4.5);
    brand.bigFillAlt = gradientStop(brand.bigFill, brand.onBigFill, 3.0);
    brand.accentText = readableOn(accent, card);
    brand.downloadText = brand.accentText;
    brand.uploadText = readableOn(brand.upload, card);
    return brand;
}

Brand Brand::lerp(const Brand* other, double t) const
{
    if (!other)
        return *this;
    const auto mix = [t](Argb a, Argb b) {
        return lerpArgb(a, b, t);
    };
    // Each colour has to be listed below; one left out would stay 0, which is fully transparent.
    Brand blended{};
    blended.accent = mix(accent, other->accent);
    blended.accentAlt = mix(accentAlt, other->accentAlt);
    blended.download = mix(download, other->download);
    blended.upload = mix(upload, other->upload);
    blended.muted = mix(muted, other->muted);
    blended.glassFill = mix(glassFill, other->glassFill);
    blended.glassBorder = mix(glassBorder, other->glassBorder);
    blended.fill = mix(fill, other->fill);
    blended.fillAlt = mix(fillAlt, other->fillAlt);
    // Blending white with a dark tint would pass through mid tones that hardly stand out from the
    // fill, so the foreground changes over at once.
    blended.onFill = t < 0.5 ? onFill : other->onFill;
    blended.bigFill = mix(bigFill, other->bigFill);
    blended.bigFillAlt = mix(bigFillAlt, other->bigFillAlt);
    blended.onBigFill = t < 0.5 ? onBigFill : other->onBigFill;
    blended.accentText = mix(accentText, other->accentText);
    blended.downloadText = mix(downloadText, other->downloadText);
    blended.uploadText = mix(uploadText, other->uploadText);
    return blended;
}

ThemeColors ThemeColors::build(Argb seed, bool dark)
{
    ThemeColors theme;
    theme.dark = dark;
    theme.scheme = ColorScheme::fidelity(seed, dark);
    if (dark) {
        // These have to be set before the backgrounds below, which are mixed from `surface`.
        theme.scheme.surface = 0xFF000000u;
        theme.scheme.surfaceContainerLowest = 0xFF000000u;
        theme.scheme.surfaceContainerLow = 0xFF07070Au;
        theme.scheme.surfaceContainer = 0xFF0D0D11u;
        theme.scheme.surfaceContainerHigh = 0xFF141418u;
        theme.scheme.surfaceContainerHighest = 0xFF1C1C21u;
    }
    theme.pageBackground = dark ? theme.scheme.surface : lerpArgb(theme.scheme.surface, kLightPage, 0.6);
    // In the dark theme 8 % white over black gives 0xFF141414, an opaque stand for the card that
    // contrast can be measured against.
    theme.cardBackground = dark ? lerpArgb(theme.scheme.surface, kWhite, 0.08) : theme.pageBackground;
    theme.brand = Brand::build(seed, dark, theme.cardBackground);
    return theme;
}
