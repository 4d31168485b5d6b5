#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

/// Paints the product mark on a square of `side` logical pixels at `pixelRatio` device pixels
/// per logical pixel: the orange gradient with its highlight and shade, the gauge with its glow
/// arc and dot, and the two arrows with their shadows.
void paintAppLogo(QPainter& painter, double side, double pixelRatio = 1.0);
/// The mark as an image of `pixels` × `pixels` (the app icon files are made from it).
QImage renderAppLogo(int pixels);
/// Blurs an image in place with a Gaussian of the given sigma (in pixels), approximated by three
/// box blurs; premultiplied ARGB keeps the edges of coloured shapes clean.
void gaussianBlur(QImage& image, double sigma);

/// The logo at any size: a square clipped to rounded corners of 0.28 × its side.
class AppLogo : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit AppLogo(QQuickItem* parent = nullptr);
    double size() const { return m_size; }
    void setSize(double size);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sizeChanged();

private:
    double m_size = 36;
};
