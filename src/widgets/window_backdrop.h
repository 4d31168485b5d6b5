#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/// A blurred picture of the window behind a dialog: the window is captured and blurred once,
/// when the backdrop appears, off the GUI thread; after that it is one texture, however long
/// the dialog stays and whatever animates under it. `ready` turns true once the picture is in.
class WindowBackdrop : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit WindowBackdrop(QQuickItem* parent = nullptr);
    ~WindowBackdrop() override;

    /// How far the blur spreads, in pixels of the window (four of a Gaussian's standard
    /// deviations: the reach of the light blur the dialog was drawn with).
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool ready() const { return !m_picture.isNull(); }

    /// The image blurred as by a Gaussian spreading `radius` pixels, worked on a copy scaled
    /// down (the blur hides the loss) and handed back at that size.
    static QImage blurred(const QImage& image, qreal radius);

Q_SIGNALS:
    void radiusChanged();
    void readyChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    void captureAfterNextFrame();
    void capture();

    qreal m_radius = 24;
    QImage m_picture;
    bool m_newPicture = false;
    bool m_captured = false; ///< once per backdrop: it lives as long as one opening
    QFutureWatcher<QImage> m_work;
};
