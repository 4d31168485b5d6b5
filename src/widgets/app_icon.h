#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include <memory>

class QSvgRenderer;

/// The window's line icons, each a list of elements on a 24-unit grid: {"d": path data} or
/// {"cx", "cy", "r"} for a circle.
namespace icons {
/// The elements of a named icon; empty for a name the set does not have.
QVariantList named(const QString& name);
/// Every name in the set.
QStringList names();
/// The icon of a network type ("wifi", "mobile", "ethernet", "vpn", "none"); the globe for any
/// other text.
QString forNetwork(const QString& type);
/// The icon's elements as an SVG document stroked in `color` at `strokeWidth` grid units.
QByteArray svgOf(const QVariantList& elements, const QColor& color, double strokeWidth);
} // namespace icons

/// A stroke icon: its elements drawn as round-capped strokes only, at the item's size (24 when
/// none is set), in `color`, `strokeWidth` grid units wide. `name` picks an icon of the set;
/// `elements` gives them directly and wins over the name.
class AppIcon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY iconChanged)
    Q_PROPERTY(QVariantList elements READ elements WRITE setElements NOTIFY iconChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY iconChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY iconChanged)
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY iconChanged)

public:
    explicit AppIcon(QQuickItem* parent = nullptr);
    ~AppIcon() override;

    QString name() const { return m_name; }
    void setName(const QString& name);
    QVariantList elements() const { return m_data; }
    void setElements(const QVariantList& elements);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width);
    double size() const { return m_size; }
    void setSize(double size);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void iconChanged();

private:
    void invalidate();

    QString m_name;
    QVariantList m_data;
    QColor m_color = Qt::black;
    double m_strokeWidth = 1.8;
    double m_size = 24;
    std::unique_ptr<QSvgRenderer> m_renderer;
};
