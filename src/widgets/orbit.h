#pragma once

#include "widgets/frame_pacing.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/// The comet that circles the idle speed-test ring: an arc of 5/22 of a turn whose tail fades
/// out, going round clockwise once every 2.6 s while it may move (not `muted`).
class Orbit : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY mutedChanged)

public:
    static constexpr int kPeriodMs = 2600;
    static constexpr double kSweep = 2 * M_PI * 5 / 22; // 1.428 rad

    explicit Orbit(QQuickItem* parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool muted() const { return m_animation.muted(); }
    void setMuted(bool muted) { m_animation.setMuted(muted); }
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void colorChanged();
    void mutedChanged();

private:
    QColor m_color = Qt::white;
    PacedAnimation m_animation;
};
