#include "widgets/orbit.h"

#include <QPainter>

#include <cmath>

Orbit::Orbit(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    m_animation.setDuration(kPeriodMs);
    connect(&m_animation, &PacedAnimation::valueChanged, this, [this] { update(); });
    connect(&m_animation, &PacedAnimation::mutedChanged, this, &Orbit::mutedChanged);
    m_animation.repeat();
}

void Orbit::setColor(const QColor& color)
{
    if (std::exchange(m_color, color) == color)
        return;
    Q_EMIT colorChanged();
    update();
}

void Orbit::paint(QPainter* painter)
{
    const double side = std::min(width(), height());
    const double w = 0.045 * side;
    const double r = side / 2 - w;
    const QPointF c(width() / 2, height() / 2);
    // Angles clockwise from 3 o'clock; the head passes 12 o'clock at v = 0.
    const double tail = m_animation.value() * 2 * M_PI - M_PI / 2 - kSweep;
    // QConicalGradient runs counter-clockwise from its angle in degrees: colour the sweep from
    // the head (full) back to the tail (clear).
    const double headDegrees = -(tail + kSweep) * 180 / M_PI;
    QConicalGradient gradient(c, headDegrees);
    QColor clear = m_color;
    clear.setAlphaF(0);
    gradient.setColorAt(0, m_color);
    gradient.setColorAt(kSweep / (2 * M_PI), clear);
    gradient.setColorAt(1, clear);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QBrush(gradient), w, Qt::SolidLine, Qt::RoundCap));
    const QRectF ring(c.x() - r, c.y() - r, 2 * r, 2 * r);
    painter->drawArc(ring, int(std::lround(-tail * 180 / M_PI * 16)), -int(std::lround(kSweep * 180 / M_PI * 16)));
}
