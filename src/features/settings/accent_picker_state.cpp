#include "features/settings/accent_picker_state.h"

#include "widgets/brand.h"

#include <algorithm>

QColor AccentPickerState::color() const
{
    return QColor::fromHsvF(float(m_hue / 360.0), float(m_saturation), float(m_value));
}

QColor AccentPickerState::buttonFill() const
{
    return QColor::fromRgba(fillFor(argb()).first);
}

QColor AccentPickerState::buttonText() const
{
    return QColor::fromRgba(fillFor(argb()).second);
}

QString AccentPickerState::hexCodeOf(const QColor& color)
{
    return QStringLiteral("#%1").arg(color.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QColor AccentPickerState::codeColorOn(const QColor& color)
{
    const Argb argb = color.rgba() | 0xFF000000u;
    return contrastRatio(argb, 0xFFFFFFFF) >= contrastRatio(argb, 0xFF000000) ? QColor(Qt::white)
                                                                              : QColor(0, 0, 0, 217);
}

void AccentPickerState::start(uint argb)
{
    float h = 0;
    float s = 0;
    float v = 0;
    QColor::fromRgba(argb).getHsvF(&h, &s, &v);
    m_hue = h < 0 ? 0 : double(h) * 360.0; // an achromatic colour has no hue
    m_saturation = s;
    m_value = v;
    Q_EMIT changed();
}

void AccentPickerState::setHueFraction(double v)
{
    m_hue = std::clamp(v * 360.0, 0.0, 359.9);
    Q_EMIT changed();
}

void AccentPickerState::setSaturation(double v)
{
    m_saturation = std::clamp(v, 0.15, 1.0);
    Q_EMIT changed();
}

void AccentPickerState::setBrightness(double v)
{
    m_value = std::clamp(v, 0.35, 1.0);
    Q_EMIT changed();
}
