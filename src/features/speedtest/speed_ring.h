#pragma once

#include <QColor>
#include <QQuickPaintedItem>

/// The speed test's gauge: a track, the run's progress as an arc swept from 12 o'clock with a
/// glow and a head dot, and sixty ticks lit up to the gauge fraction. Repaints only when what it
/// shows changed.
class SpeedRing : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY appearanceChanged)
    Q_PROPERTY(double fraction READ fraction WRITE setFraction NOTIFY appearanceChanged)
    Q_PROPERTY(QColor firstColor READ firstColor WRITE setFirstColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor secondColor READ secondColor WRITE setSecondColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY appearanceChanged)

public:
    explicit SpeedRing(QQuickItem* parent = nullptr);

    double progress() const { return m_progress; }
    double fraction() const { return m_fraction; }
    QColor firstColor() const { return m_first; }
    QColor secondColor() const { return m_second; }
    QColor trackColor() const { return m_track; }
    void setProgress(double value);
    void setFraction(double value);
    void setFirstColor(const QColor& color);
    void setSecondColor(const QColor& color);
    void setTrackColor(const QColor& color);

    /// How many of the sixty ticks a fraction lights.
    static int litTicks(double fraction);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void appearanceChanged();

private:
    template <typename T> void set(T& member, const T& value);

    double m_progress = 0;
    double m_fraction = 0;
    QColor m_first = Qt::blue;
    QColor m_second = Qt::cyan;
    QColor m_track = Qt::black;
};
