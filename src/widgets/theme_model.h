#pragma once

#include "core/settings_types.h"
#include "widgets/brand.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantAnimation>

class QJSEngine;
class QQmlEngine;

// Every colour the views read: the scheme roles they use, the page, and the brand colours.
// clang-format off
#define KORVANE_THEME_COLORS(X) \
    X(page) X(surface) X(onSurface) X(onSurfaceVariant) X(outline) X(outlineVariant) \
    X(surfaceContainerLow) X(surfaceContainer) X(surfaceContainerHigh) X(surfaceContainerHighest) \
    X(primary) X(onPrimary) X(error) X(onError) \
    X(accent) X(accentAlt) X(download) X(upload) X(muted) X(glassFill) X(glassBorder) \
    X(fill) X(fillAlt) X(onFill) X(bigFill) X(bigFillAlt) X(onBigFill) \
    X(accentText) X(downloadText) X(uploadText) \
    X(navigationBar) X(navigationIndicator) X(segmentSelected) X(dialog) X(sheet)
// clang-format on

// The type scale: name, pixel size, weight, and whether the display family (Outfit) sets it.
// clang-format off
#define KORVANE_TYPE_SCALE(X) \
    X(displayLarge, 57, 400, true) X(displayMedium, 45, 400, true) X(displaySmall, 36, 400, true) \
    X(headlineLarge, 32, 700, true) X(headlineMedium, 28, 700, true) X(headlineSmall, 24, 700, true) \
    X(titleLarge, 22, 600, true) X(titleMedium, 16, 500, false) X(titleSmall, 14, 500, false) \
    X(bodyLarge, 16, 400, false) X(bodyMedium, 14, 400, false) X(bodySmall, 12, 400, false) \
    X(labelLarge, 14, 500, false) X(labelMedium, 12, 500, false) X(labelSmall, 11, 500, false)
// clang-format on

/// The window's theme for QML: built light and dark from the accent, chosen by the theme mode
/// (system follows the desktop), and moved from the old colours to the new ones over 450 ms
/// with an ease-out-cubic curve whenever the accent or the mode changes.
///
/// QML reads it as the singleton `Theme`: the one the root view shares, or a default light
/// orange theme where none is shared (component tests).
class ThemeModel : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QString bodyFont READ bodyFont CONSTANT)
    Q_PROPERTY(QString displayFont READ displayFont CONSTANT)
#define KORVANE_THEME_PROPERTY(name) Q_PROPERTY(QColor name READ name NOTIFY changed)
    KORVANE_THEME_COLORS(KORVANE_THEME_PROPERTY)
#undef KORVANE_THEME_PROPERTY
#define KORVANE_TYPE_PROPERTY(name, size, weight, display) Q_PROPERTY(QFont name READ name CONSTANT)
    KORVANE_TYPE_SCALE(KORVANE_TYPE_PROPERTY)
#undef KORVANE_TYPE_PROPERTY

public:
    static constexpr int kAnimationMs = 450;

    ThemeModel(quint32 seed, ThemeMode mode, bool systemDark, QObject* parent = nullptr);
    /// Makes the display faces (Outfit) known to the font database; once is enough.
    static void registerFonts();
    /// The theme the `Theme` singleton answers with; the caller keeps ownership.
    static void share(ThemeModel* theme);
    static ThemeModel* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// The accent and the theme mode together: one rebuild when either changed.
    void setAppearance(quint32 seed, ThemeMode mode);
    void setSeed(quint32 seed);
    void setMode(ThemeMode mode);
    void setSystemDark(bool dark);

    /// The body or display face at a size and weight for figures: digits of one width (where Qt
    /// has them), so that a number changing in place keeps its width and columns line up.
    Q_INVOKABLE QFont bodyFigures(int pixelSize, int weight) const
    {
        return fontOf(pixelSize, weight, false, true);
    }
    Q_INVOKABLE QFont displayFigures(int pixelSize, int weight) const
    {
        return fontOf(pixelSize, weight, true, true);
    }

    bool dark() const
    {
        return m_targetDark;
    }
    QString bodyFont() const
    {
        return QStringLiteral("Manrope");
    }
    QString displayFont() const
    {
        return QStringLiteral("Outfit");
    }
#define KORVANE_THEME_GETTER(name)                                                                                     \
    QColor name() const                                                                                                \
    {                                                                                                                  \
        return QColor::fromRgba(m_current.name);                                                                       \
    }
    KORVANE_THEME_COLORS(KORVANE_THEME_GETTER)
#undef KORVANE_THEME_GETTER
#define KORVANE_TYPE_GETTER(name, size, weight, display)                                                               \
    QFont name() const                                                                                                 \
    {                                                                                                                  \
        return fontOf(size, weight, display);                                                                          \
    }
    KORVANE_TYPE_SCALE(KORVANE_TYPE_GETTER)
#undef KORVANE_TYPE_GETTER

Q_SIGNALS:
    void changed();

private:
    struct Colors {
#define KORVANE_THEME_FIELD(name) Argb name = 0;
        KORVANE_THEME_COLORS(KORVANE_THEME_FIELD)
#undef KORVANE_THEME_FIELD
        Brand brand{};
    };
    QFont fontOf(int pixelSize, int weight, bool display, bool figures = false) const;
    static Colors colorsOf(const ThemeColors& theme);
    static Colors blend(const Colors& from, const Colors& to, double t);
    void rebuild();

    quint32 m_seed;
    ThemeMode m_mode;
    bool m_systemDark;
    bool m_targetDark = false;
    Colors m_from;
    Colors m_to;
    Colors m_current;
    QVariantAnimation m_animation;
};
