#include "features/speedtest/speed_ring.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

QColor mixed(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

double clamped(double value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

} // namespace

SpeedRing::SpeedRing(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &SpeedRing::appearanceChanged, this, [this] { update(); });
}

template <typename T> void SpeedRing::set(T& member, const T& value)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT appearanceChanged();
}

void SpeedRing::setProgress(double value)
{
    set(m_progress, clamped(value));
}

void SpeedRing::setFraction(double value)
{
    set(m_fraction, clamped(value));
}

void SpeedRing::setFirstColor(const QColor& color)
{
    set(m_first, color);
}

void SpeedRing::setSecondColor(const QColor& color)
{
    set(m_second, color);
}

void SpeedRing::setTrackColor(const QColor& color)
{
    set(m_track, color);
}

int SpeedRing::litTicks(double fraction)
{
    return int(std::lround(clamped(fraction) * 60));
}

void SpeedRing::paint(QPainter* painter)
{
    const double side = std::min(width(), height());
    if (side <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const double w = 0.045 * side;
    const double r = side / 2 - w;
    const QPointF centre(width() / 2, height() / 2);
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);

    painter->setPen(QPen(withAlpha(m_track, 0.07), w));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circle);

    if (m_progress > 0.001) {
        // Qt's conical gradient runs counter-clockwise from 3 o'clock; the arc runs clockwise
        // from 12, so the stops are mirrored.
        QConicalGradient sweep(centre, 90);
        sweep.setColorAt(0, m_first);
        sweep.setColorAt(0.4, m_second);
        sweep.setColorAt(1, m_first);
        const int start = 90 * 16;
        const int span = -int(std::lround(m_progress * 360 * 16));
        // The glow: wide, faint strokes under the arc.
        for (const auto& [widthFactor, alpha] : {std::pair{2.2, 0.10}, std::pair{1.6, 0.18}}) {
            QPen glow(QBrush(sweep), widthFactor * w, Qt::SolidLine, Qt::RoundCap);
            painter->setOpacity(alpha * 2);
            painter->setPen(glow);
            painter->drawArc(circle, start, span);
        }
        painter->setOpacity(1);
        painter->setPen(QPen(QBrush(sweep), w, Qt::SolidLine, Qt::RoundCap));
        painter->drawArc(circle, start, span);
        const double head = qDegreesToRadians(90 - m_progress * 360);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawEllipse(QPointF(centre.x() + r * std::cos(head), centre.y() - r * std::sin(head)), 0.32 * w,
                             0.32 * w);
    }

    const int lit = litTicks(m_fraction);
    const QColor dark = withAlpha(m_track, 0.12);
    for (int i = 0; i < 60; ++i) {
        const bool major = i % 5 == 0;
        const double outer = r - 1.9 * w;
        const double inner = outer - (major ? 0.9 : 0.55) * w;
        const double angle = qDegreesToRadians(90 - i * 6.0);
        const QPointF direction(std::cos(angle), -std::sin(angle));
        painter->setPen(QPen(i < lit ? mixed(m_first, m_second, i / 60.0) : dark, (major ? 0.22 : 0.16) * w,
                             Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(centre + direction * outer, centre + direction * inner);
    }
}
