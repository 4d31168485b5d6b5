#pragma once

#include <QDate>
#include <QFont>
#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <QVariantMap>

class QJSEngine;
class QQmlEngine;

/// Asks the font for digits of one width (its "tnum" feature) where the running Qt can (6.7 and
/// later), so that a figure changing every second keeps its place; older Qt draws the font's own
/// proportional digits.
void setTabularFigures(QFont& font);

/// Text scalers are factors from a style's font size to the size drawn.
namespace text_fit {

/// Widest single-line width of the texts in `font` at `scale`.
double widestWidth(const QStringList& texts, const QFont& font, double scale);
/// The scaler at which the texts each fit `maxWidth` on one line: `ambient` when they already
/// fit or there is no width; otherwise shrunk by (maxWidth / widest) × 0.97 per round, at most
/// six rounds.
double fitTextScaler(const QStringList& texts, const QFont& font, double maxWidth, double ambient);
/// The smaller of two scalers (the first when they are equal).
double minTextScaler(double a, double b);
/// The words of a text, split on runs of white space.
QStringList wordsOf(const QString& text);

} // namespace text_fit

/// What the views ask of C++ that is not a controller: the layout classes, text fitting, the
/// formatting of speeds, sizes and network names, and whether decoration may move (the window is
/// in front and the desktop does not ask for reduced motion).
class Ui : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double textScale READ textScale CONSTANT)
    Q_PROPERTY(bool inFront READ inFront NOTIFY inFrontChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion CONSTANT)
    /// The locale the window's controls follow: the translation's language, else US English.
    Q_PROPERTY(QLocale locale READ locale CONSTANT)

public:
    explicit Ui(QObject* parent = nullptr);

    /// The desktop's text scale as the views apply it (1: Qt already sizes fonts to the desktop).
    double textScale() const { return 1.0; }
    bool inFront() const { return m_inFront; }
    bool reducedMotion() const { return m_reducedMotion; }
    static QLocale locale();
    /// Reads the desktop's "no animations" setting (KDE's animation speed at 0, GTK's
    /// gtk-enable-animations off) from the config home; unknown counts as not asking.
    static bool desktopAsksReducedMotion(const QString& configHome);

    Q_INVOKABLE static bool isWideLayout(double width, double height);
    Q_INVOKABLE static bool usesNavRail(double width, double height);
    Q_INVOKABLE static bool isRoomyLayout(double width);
    /// {left, top, right, bottom}.
    Q_INVOKABLE static QVariantMap pagePadding(double width, double height);
    Q_INVOKABLE bool fitsTwoColumns(double width) const;

    Q_INVOKABLE double fitTextScaler(const QStringList& texts, const QFont& font, double maxWidth) const;
    Q_INVOKABLE static double minTextScaler(double a, double b);
    /// The scaler at which the longest word of `text` fits `maxWidth` (ambient when it does or
    /// when the width is unbounded, 0 or less).
    Q_INVOKABLE double wordScaler(const QString& text, const QFont& font, double maxWidth) const;

    /// {value, unit}.
    Q_INVOKABLE static QVariantMap liveSpeed(bool bits, double bytesPerSecond);
    Q_INVOKABLE static QString bytes(double bytes);
    /// A number with `decimals` decimals as the language writes it ("2.5" in English, "2,5" in
    /// German); no group separators.
    Q_INVOKABLE static QString number(double value, int decimals);
    /// A translated text with its %1…%9 filled in one pass: a value that holds "%2" itself (a
    /// network's name) stays as it is, which chained .arg() calls would not leave it.
    Q_INVOKABLE static QString fill(const QString& text, const QStringList& values);
    /// A day written with a date pattern (letters as in CLDR: "d MMM y") and the language's names
    /// of months and days; translate the pattern in the context "DatePattern".
    Q_INVOKABLE static QString shownDate(QDate day, const QString& pattern);
    Q_INVOKABLE static QString networkLabel(const QString& type);
    Q_INVOKABLE static QString networkIcon(const QString& type);
    Q_INVOKABLE static double easeOutCubic(double t);
    /// The opacity for a fade at `shown` (0…1) that lands on exactly 1: the software renderer
    /// ignores a change of opacity under one part in 100,000, so the last small steps of an
    /// eased fade would leave it treating what has faded in as see-through, and drawing all
    /// that lies beneath on every frame.
    Q_INVOKABLE static double fadeOpacity(double shown);

Q_SIGNALS:
    void inFrontChanged();

private:
    bool m_inFront = true;
    bool m_reducedMotion = false;
};
