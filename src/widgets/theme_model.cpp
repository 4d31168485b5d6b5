/*
 * Turns a seed colour, a theme mode and the desktop's dark flag into one flat set of colours, and
 * fades from the old set to the new one when they change. The setters end in rebuild(), which
 * derives the target set through colorsOf() and restarts a single 0 to 1 animation. Each step
 * blends m_from and m_to into m_current, the set the property getters read, and emits changed().
 * The QML singleton comes from create(), which looks at the pointer set by share(), so share() has
 * to run before the engine first asks for the theme.
 */
#include "widgets/theme_model.h"

#include "widgets/ui.h"

#include <QEasingCurve>
#include <QFontDatabase>
#include <QPointer>
#include <QQmlEngine>

#include <cmath>

ThemeModel::ThemeModel(quint32 seed, ThemeMode mode, bool systemDark, QObject* parent)
    : QObject(parent), m_seed(seed), m_mode(mode), m_systemDark(systemDark)
{
    m_animation.setDuration(kAnimationMs);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_current = blend(m_from, m_to, value.toDouble());
        Q_EMIT changed();
    });
    // The first colours are put in place directly, with no fade. m_from stays all zero until
    // rebuild() fills it, which is before the animation first starts. The dark rule here is
    // repeated in rebuild(), so the two must agree.
    m_targetDark = mode == ThemeMode::dark || (mode == ThemeMode::system && systemDark);
    m_to = colorsOf(ThemeColors::build(seed, m_targetDark));
    m_current = m_to;
}

namespace {
// Becomes null by itself when the shared theme is destroyed, so create() then falls back to a
// default instead of returning a dangling pointer.
QPointer<ThemeModel> sharedTheme;
} // namespace

void ThemeModel::registerFonts()
{
    // The initialiser of a local static runs once per process, so repeated calls cost nothing. The
    // weights loaded are the ones the type scale asks of the display face; its 500 entries all use
    // the body face.
    static const bool registered = [] {
        for (const char* weight : {"400", "600", "700"})
            QFontDatabase::addApplicationFont(
                QStringLiteral(":/assets/fonts/outfit/outfit-latin-%1-normal.woff").arg(QLatin1String(weight)));
        return true;
    }();
    Q_UNUSED(registered)
}

void ThemeModel::share(ThemeModel* theme)
{
    sharedTheme = theme;
}

ThemeModel* ThemeModel::create(QQmlEngine*, QJSEngine*)
{
    if (sharedTheme) {
        // Without this the engine could take ownership of the object and delete it while the
        // caller of share() still holds it.
        QQmlEngine::setObjectOwnership(sharedTheme, QQmlEngine::CppOwnership);
        return sharedTheme;
    }
    return new ThemeModel(0xFFFF6D00u, ThemeMode::light, false); // the engine owns it
}

QFont ThemeModel::fontOf(int pixelSize, int weight, bool display, bool figures) const
{
    QFont font(display ? displayFont() : bodyFont());
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    if (figures)
        setTabularFigures(font); // prose keeps the face's own digits: a tabular "1" stands apart
    return font;
}

void ThemeModel::setAppearance(quint32 seed, ThemeMode mode)
{
    // Returning early also leaves a running fade undisturbed, as a rebuild would start its 450 ms
    // again.
    if (seed == m_seed && mode == m_mode)
        return;
    m_seed = seed;
    m_mode = mode;
    rebuild();
}

void ThemeModel::setSeed(quint32 seed)
{
    // std::exchange stores the new seed and yields the old one, so this compares old with new in
    // one step.
    if (std::exchange(m_seed, seed) != seed)
        rebuild();
}

void ThemeModel::setMode(ThemeMode mode)
{
    if (std::exchange(m_mode, mode) != mode)
        rebuild();
}

void ThemeModel::setSystemDark(bool dark)
{
    // The flag is stored in every mode, so a later switch to system mode uses the desktop's
    // present state. Only system mode depends on it, hence no rebuild in the others.
    if (std::exchange(m_systemDark, dark) != dark && m_mode == ThemeMode::system)
        rebuild();
}

void ThemeModel::rebuild()
{
    // dark() switches to the target at once, while the colours take the whole fade to get there.
    m_targetDark = m_mode == ThemeMode::dark || (m_mode == ThemeMode::system && m_systemDark);
    m_from = m_current; // from wherever a running change has got to
    m_to = colorsOf(ThemeColors::build(m_seed, m_targetDark));
    // start() does nothing on an animation that is already running. Without the stop, a change
    // halfway through would go on from the middle of the curve with new end points, and the
    // colours would jump.
    m_animation.stop();
    m_animation.start();
}

ThemeModel::Colors ThemeModel::colorsOf(const ThemeColors& theme)
{
    const ColorScheme& s = theme.scheme;
    const Brand& b = theme.brand;
    Colors c;
    c.page = theme.pageBackground;
    c.surface = s.surface;
    c.onSurface = s.onSurface;
    c.onSurfaceVariant = s.onSurfaceVariant;
    c.outline = s.outline;
    c.outlineVariant = s.outlineVariant;
    c.surfaceContainerLow = s.surfaceContainerLow;
    c.surfaceContainer = s.surfaceContainer;
    c.surfaceContainerHigh = s.surfaceContainerHigh;
    c.surfaceContainerHighest = s.surfaceContainerHighest;
    c.primary = s.primary;
    c.onPrimary = s.onPrimary;
    c.error = s.error;
    c.onError = s.onError;
    c.brand = b;
    // The component styles' own colours.
    c.navigationBar = theme.dark ? s.surfaceContainer : 0xFFFFFFFFu;
    // The accent's own alpha is masked off and replaced: 0.22 * 255 = 56.1 gives 56 in dark, 0.16
    // * 255 = 40.8 gives 41 in light.
    c.navigationIndicator = (Argb(std::lround((theme.dark ? 0.22 : 0.16) * 255)) << 24) | (b.accent & 0xFFFFFFu);
    c.segmentSelected = (Argb(std::lround(0.18 * 255)) << 24) | (b.accent & 0xFFFFFFu);
    c.dialog = s.surfaceContainerHigh;
    c.sheet = s.surfaceContainerLow;
    return blend(c, c, 0.0); // fills the brand fields from `brand`
}

ThemeModel::Colors ThemeModel::blend(const Colors& from, const Colors& to, double t)
{
    Colors c;
    c.brand = from.brand.lerp(&to.brand, t);
    c.page = lerpArgb(from.page, to.page, t);
    c.surface = lerpArgb(from.surface, to.surface, t);
    c.onSurface = lerpArgb(from.onSurface, to.onSurface, t);
    c.onSurfaceVariant = lerpArgb(from.onSurfaceVariant, to.onSurfaceVariant, t);
    c.outline = lerpArgb(from.outline, to.outline, t);
    c.outlineVariant = lerpArgb(from.outlineVariant, to.outlineVariant, t);
    c.surfaceContainerLow = lerpArgb(from.surfaceContainerLow, to.surfaceContainerLow, t);
    c.surfaceContainer = lerpArgb(from.surfaceContainer, to.surfaceContainer, t);
    c.surfaceContainerHigh = lerpArgb(from.surfaceContainerHigh, to.surfaceContainerHigh, t);
    c.surfaceContainerHighest = lerpArgb(from.surfaceContainerHighest, to.surfaceContainerHighest, t);
    c.primary = lerpArgb(from.primary, to.primary, t);
    c.navigationBar = lerpArgb(from.navigationBar, to.navigationBar, t);
    c.navigationIndicator = lerpArgb(from.navigationIndicator, to.navigationIndicator, t);
    c.segmentSelected = lerpArgb(from.segmentSelected, to.segmentSelected, t);
    c.dialog = lerpArgb(from.dialog, to.dialog, t);
    c.sheet = lerpArgb(from.sheet, to.sheet, t);
    c.onPrimary = lerpArgb(from.onPrimary, to.onPrimary, t);
    c.error = lerpArgb(from.error, to.error, t);
    c.onError = lerpArgb(from.onError, to.onError, t);
    // These flat fields are copied from the brand blended above, not interpolated separately. A
    // colour added to KORVANE_THEME_COLORS needs an assignment in this method too, or it stays 0,
    // which is fully transparent.
    const Brand& b = c.brand;
    c.accent = b.accent;
    c.accentAlt = b.accentAlt;
    c.download = b.download;
    c.upload = b.upload;
    c.muted = b.muted;
    c.glassFill = b.glassFill;
    c.glassBorder = b.glassBorder;
    c.fill = b.fill;
    c.fillAlt = b.fillAlt;
    c.onFill = b.onFill;
    c.bigFill = b.bigFill;
    c.bigFillAlt = b.bigFillAlt;
    c.onBigFill = b.onBigFill;
    c.accentText = b.accentText;
    c.downloadText = b.downloadText;
    c.uploadText = b.uploadText;
    return c;
}
