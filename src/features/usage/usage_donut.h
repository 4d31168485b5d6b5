#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <optional>

/// The summary card's ring: two shares of a total drawn as arcs from the top, clockwise, over a
/// full track, grown from nothing by `progress`. Two positive shares are kept apart by a gap.
class UsageDonut : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double first MEMBER m_first WRITE setFirst NOTIFY shapeChanged)
    Q_PROPERTY(double second MEMBER m_second WRITE setSecond NOTIFY shapeChanged)
    Q_PROPERTY(double progress MEMBER m_progress WRITE setProgress NOTIFY shapeChanged)
    Q_PROPERTY(QColor firstColor MEMBER m_firstColor WRITE setFirstColor NOTIFY shapeChanged)
    Q_PROPERTY(QColor secondColor MEMBER m_secondColor WRITE setSecondColor NOTIFY shapeChanged)
    Q_PROPERTY(QColor trackColor MEMBER m_trackColor WRITE setTrackColor NOTIFY shapeChanged)

public:
    static constexpr double kStroke = 14;
    static constexpr double kGap = 0.18; ///< radians between two positive shares

    /// One arc: where it starts and how far it sweeps, radians clockwise from the top.
    struct Arc {
        double start = 0;
        double sweep = 0;
    };
    /// The arcs of the two shares at `progress`; a share of zero has no arc.
    static std::pair<std::optional<Arc>, std::optional<Arc>> arcsOf(double first, double second, double progress);

    explicit UsageDonut(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    void setFirst(double value);
    void setSecond(double value);
    void setProgress(double value);
    void setFirstColor(const QColor& color);
    void setSecondColor(const QColor& color);
    void setTrackColor(const QColor& color);

Q_SIGNALS:
    void shapeChanged();

private:
    template <typename T> void change(T& member, const T& value);

    double m_first = 0;
    double m_second = 0;
    double m_progress = 1;
    QColor m_firstColor;
    QColor m_secondColor;
    QColor m_trackColor;
};
