#pragma once

#include <QByteArray>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>

class QPainter;

namespace parlorix {

// An item shown as one picture that QPainter paints into a texture. Items that look alike
// share one texture, painted at the size they appear on screen (window scaling included),
// and it is painted again only when the look changes or the window is resized: a still
// screen costs nothing.
//
// The texture has a clear border round the picture. A turned or slanted item's texture is
// filtered inside, but both scene graphs cut its outer edge in stair steps; with the clear
// border there, the picture's own edge lies inside the texture and stays smooth.
class TexturedItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit TexturedItem(QQuickItem* parent = nullptr);

    // The picture as painted for the texture at this magnification, clear border included.
    virtual QImage paintImage(double scale) const;

protected:
    // Everything the picture depends on besides the item's size and the magnification.
    virtual QByteArray look() const = 0;
    // Paints the picture in the item's own units; the painter is scaled and moved clear of
    // the border, with anti-aliasing on.
    virtual void paint(QPainter& painter) const = 0;

    // The picture's size in texture pixels at this magnification, without the border.
    QSize pixelSize(double scale) const;
    // The key of the shared texture at this magnification.
    QByteArray textureKey(double scale) const;

    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    double screenScale() const;

    QMetaObject::Connection windowWidth_, windowHeight_;
};

} // namespace parlorix
