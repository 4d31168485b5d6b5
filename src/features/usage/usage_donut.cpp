/*
 * Turns two amounts into arcs of a ring and paints them over a full track. The setters share one
 * helper that schedules a repaint, and painting derives the arcs afresh from the current values,
 * so no geometry is kept between frames.
 */
#include "features/usage/usage_donut.h"

#include <QPainter>
#include <QtMath>

UsageDonut::UsageDonut(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

std::pair<std::optional<UsageDonut::Arc>, std::optional<UsageDonut::Arc>> UsageDonut::arcsOf(double first,
                                                                                               double second,
                                                                                               double progress)
{
    first = std::max(0.0, first);
    second = std::max(0.0, second);
    const double sum = first + second;
    if (!(sum > 0))
        return {};
    const double sweep = std::clamp(progress, 0.0, 1.0) * 2 * M_PI;
    const double gap = first > 0 && second > 0 ? kGap : 0;
    const double top = -M_PI / 2;
    std::optional<Arc> a;
    std::optional<Arc> b;
    // The floor keeps a share smaller than the gap from getting a negative sweep, which would draw
    // it backwards.
    if (first > 0)
        a = Arc{top, std::max(0.01, sweep * first / sum - gap)};
    if (second > 0)
        b = Arc{top + sweep * first / sum, std::max(0.01, sweep * second / sum - gap)};
    return {a, b};
}

void UsageDonut::paint(QPainter* painter)
{
    const double side = std::min(width(), height());
    // The pen is centred on the circle's line, so half a stroke on each side has to fit inside the
    // item.
    const double diameter = side - kStroke;
    if (diameter <= 0)
        return;
    const QRectF circle((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_trackColor, kStroke, Qt::SolidLine, Qt::RoundCap);
    painter->setPen(pen);
    painter->drawEllipse(circle);

    // QPainter counts sixteenths of a degree, anticlockwise from three o'clock.
    auto draw = [&](const std::optional<Arc>& arc, const QColor& color) {
        if (!arc)
            return;
        pen.setColor(color);
        painter->setPen(pen);
        // Negating both angles makes the arc run clockwise: the top, -π/2, becomes 90 × 16 = 1440.
        painter->drawArc(circle, qRound(-qRadiansToDegrees(arc->start) * 16), qRound(-qRadiansToDegrees(arc->sweep) * 16));
    };
    const auto [a, b] = arcsOf(m_first, m_second, m_progress);
    draw(a, m_firstColor);
    draw(b, m_secondColor);
}

template <typename T> void UsageDonut::change(T& member, const T& value)
{
    // An equal value stops here, with no repaint and no signal.
    if (member == value)
        return;
    member = value;
    update();
    Q_EMIT shapeChanged();
}

void UsageDonut::setFirst(double value) { change(m_first, value); }
void UsageDonut::setSecond(double value) { change(m_second, value); }
void UsageDonut::setProgress(double value) { change(m_progress, value); }
void UsageDonut::setFirstColor(const QColor& color) { change(m_firstColor, color); }
void UsageDonut::setSecondColor(const QColor& color) { change(m_secondColor, color); }
void UsageDonut::setTrackColor(const QColor& color) { change(m_trackColor, color); }
