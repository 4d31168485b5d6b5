#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

/// The accent picker's one piece of state: a colour in HSV, started from the current accent.
/// Each slider change replaces it; the limits (hue below 360, saturation from 0.15, brightness
/// from 0.35) apply only to changes, so a starting accent outside them shows as it is.
class AccentPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double hue READ hue NOTIFY changed)               ///< 0–360
    Q_PROPERTY(double saturation READ saturation NOTIFY changed) ///< 0–1
    Q_PROPERTY(double brightness READ brightness NOTIFY changed) ///< 0–1
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(uint argb READ argb NOTIFY changed)
    Q_PROPERTY(QString hexCode READ hexCode NOTIFY changed)
    Q_PROPERTY(QColor codeColor READ codeColor NOTIFY changed)
    Q_PROPERTY(QColor buttonFill READ buttonFill NOTIFY changed)
    Q_PROPERTY(QColor buttonText READ buttonText NOTIFY changed)

public:
    using QObject::QObject;

    double hue() const { return m_hue; }
    double saturation() const { return m_saturation; }
    double brightness() const { return m_value; }
    QColor color() const;
    uint argb() const { return color().rgba(); }
    QString hexCode() const { return hexCodeOf(color()); }
    QColor codeColor() const { return codeColorOn(color()); }
    QColor buttonFill() const;
    QColor buttonText() const;

    /// "#FF6D00": red, green and blue, upper case, zero-padded; alpha left out.
    static QString hexCodeOf(const QColor& color);
    /// White on colours at least as far from white as from black, else black at 0.85.
    static QColor codeColorOn(const QColor& color);

    Q_INVOKABLE void start(uint argb);
    /// Slider values 0–1.
    Q_INVOKABLE void setHueFraction(double v);
    Q_INVOKABLE void setSaturation(double v);
    Q_INVOKABLE void setBrightness(double v);

Q_SIGNALS:
    void changed();

private:
    double m_hue = 0;
    double m_saturation = 1;
    double m_value = 1;
};
