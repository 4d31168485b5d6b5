/*
 * Gives the QML views their answers on layout, text fitting, formatting and motion, mostly by
 * handing the arguments on to the layout, format and icon helpers. Text fitting is worked out
 * here: the Ui methods add the ambient scale and call text_fit, which measures the widest text and
 * shrinks the scale until it fits. The only state is two flags set up in the constructor: reduced
 * motion is read once, while being in front follows the application's state and signals its
 * changes.
 */
#include "widgets/ui.h"

#include "core/format.h"
#include "core/layout.h"
#include "widgets/app_icon.h"
#include "widgets/frame_pacing.h"

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

// The parameter goes unused when Qt is older than 6.7, since the body is then empty.
void setTabularFigures([[maybe_unused]] QFont& font)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    font.setFeature(QFont::Tag("tnum"), 1);
#endif
}

namespace text_fit {

double widestWidth(const QStringList& texts, const QFont& font, double scale)
{
    // Glyph advances grow with the size; measuring once at the style's size and scaling keeps
    // the result independent of the screen's resolution. The 0.97 margin of the callers covers
    // the rounding of advances at the drawn size.
    const QFontMetricsF metrics(font);
    // Starting at 0 makes an empty list measure 0, which fitTextScaler takes as already fitting.
    double widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest * scale;
}

double fitTextScaler(const QStringList& texts, const QFont& font, double maxWidth, double ambient)
{
    double widest = widestWidth(texts, font, ambient);
    if (maxWidth <= 0 || widest <= maxWidth)
        return ambient;
    double scale = ambient;
    for (int round = 0; round < 6 && widest > maxWidth; ++round) {
        // With a widest text of 200, a maxWidth of 100 and an ambient of 1, the first round gives
        // 0.485 and a measured width of 97, which ends the loop.
        scale *= maxWidth / widest * 0.97;
        widest = widestWidth(texts, font, scale);
    }
    return scale;
}

double minTextScaler(double a, double b)
{
    return a * 100 <= b * 100 ? a : b;
}

QStringList wordsOf(const QString& text)
{
    // Static, so the pattern is built once and shared by later calls.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Skipping empty parts keeps white space at either end from yielding empty words; a blank text
    // gives an empty list.
    return text.split(space, Qt::SkipEmptyParts);
}

} // namespace text_fit

Ui::Ui(QObject* parent) : QObject(parent)
{
    m_reducedMotion = desktopAsksReducedMotion(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    auto follow = [this](Qt::ApplicationState state) {
        const bool inFront = state == Qt::ApplicationActive;
        // The exchange stores the new state before the signal goes out, so a slot reading
        // inFront() sees the new value, and moves between two states that are both not active emit
        // nothing.
        if (std::exchange(m_inFront, inFront) != inFront)
            Q_EMIT inFrontChanged();
    };
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Called once by hand because the signal reports only later changes, and m_inFront starts
        // as true whatever the real state is.
        follow(app->applicationState());
        connect(app, &QGuiApplication::applicationStateChanged, this, follow);
    }
}

bool Ui::desktopAsksReducedMotion(const QString& configHome)
{
    const QDir home(configHome);
    const QSettings kde(home.filePath(QStringLiteral("kdeglobals")), QSettings::IniFormat);
    const QVariant factor = kde.value(QStringLiteral("KDE/AnimationDurationFactor"));
    if (factor.isValid() && factor.toDouble() == 0.0)
        return true;
    const QSettings gtk(home.filePath(QStringLiteral("gtk-3.0/settings.ini")), QSettings::IniFormat);
    const QString enabled = gtk.value(QStringLiteral("Settings/gtk-enable-animations")).toString().toLower();
    return enabled == u"false" || enabled == u"0";
}

bool Ui::isWideLayout(double width, double height)
{
    return layout::isWideLayout({width, height});
}

bool Ui::usesNavRail(double width, double height)
{
    return layout::usesNavRail({width, height});
}

bool Ui::isRoomyLayout(double width)
{
    return layout::isRoomyLayout({width, 0});
}

QVariantMap Ui::pagePadding(double width, double height)
{
    const QMarginsF m = layout::pagePadding({width, height});
    return {{QStringLiteral("left"), m.left()},
            {QStringLiteral("top"), m.top()},
            {QStringLiteral("right"), m.right()},
            {QStringLiteral("bottom"), m.bottom()}};
}

bool Ui::fitsTwoColumns(double width) const
{
    return layout::fitsTwoColumns(width, textScale());
}

double Ui::fitTextScaler(const QStringList& texts, const QFont& font, double maxWidth) const
{
    return text_fit::fitTextScaler(texts, font, maxWidth, textScale());
}

double Ui::minTextScaler(double a, double b)
{
    return text_fit::minTextScaler(a, b);
}

double Ui::wordScaler(const QString& text, const QFont& font, double maxWidth) const
{
    // An unbounded width, such as infinity, leaves nothing to fit, so the text is not split or
    // measured.
    if (!std::isfinite(maxWidth))
        return textScale();
    return text_fit::fitTextScaler(text_fit::wordsOf(text), font, maxWidth, textScale());
}

QVariantMap Ui::liveSpeed(bool bits, double bytesPerSecond)
{
    const SpeedParts parts = formatLiveSpeed(bits, bytesPerSecond);
    return {{QStringLiteral("value"), parts.value}, {QStringLiteral("unit"), parts.unit}};
}

QLocale Ui::locale()
{
    const QLocale shown = displayLocale();
    // The C locale stands for no particular language, so the controls get US English instead.
    return shown.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : shown;
}

QString Ui::shownDate(QDate day, const QString& pattern)
{
    return formatShownDate(day, pattern);
}

QString Ui::fill(const QString& text, const QStringList& values)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only one digit is read: "%12" is the first value followed by a literal 2, and "%0" or a
        // % at the end stays as text.
        if (c == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            const qsizetype at = text[i + 1].unicode() - u'1';
            // A marker without a value is copied as written: "%1 of %3" with the values "a" and
            // "b" gives "a of %3".
            if (at < values.size()) {
                out += values[at];
                // Steps over the digit; the loop's own increment then moves past it, and the
                // inserted value is never scanned for markers.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString Ui::number(double value, int decimals)
{
    return formatNumber(value, decimals);
}

QString Ui::bytes(double bytes)
{
    return formatBytes(bytes);
}

QString Ui::networkLabel(const QString& type)
{
    // The leading :: picks the free function; without it the name would find this method, which
    // would call itself without end.
    return ::networkLabel(type);
}

QString Ui::networkIcon(const QString& type)
{
    return icons::forNetwork(type);
}

double Ui::easeOutCubic(double t)
{
    return PacedAnimation::easeOutCubic(t);
}

double Ui::fadeOpacity(double shown)
{
    // A shown of 0.9995 gives exactly 1, while 0.5 stays 0.5; values below 0 become 0.
    return shown > 0.999 ? 1.0 : std::clamp(shown, 0.0, 1.0);
}
