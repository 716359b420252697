#pragma once

#include "ui/view/textured_item.hpp"

#include <QColor>
#include <QQmlEngine>
#include <QVariantList>

namespace parlorix {

// One layer of the kit's drawing: the item's frame as a rounded rectangle with continuous
// corners, an ellipse or a symbol's outline, filled with a colour or a linear or radial
// gradient, drawn as a ring lying inside the edge, or outlined by a plain or dashed line.
//
// It is painted once into a texture and shown as an image, never as live path geometry: the
// OpenGL scene graph of Qt 6.4 draws no gradient-filled shapes and draws shape edges without
// anti-aliasing, so a texture painted by QPainter is the one drawing that looks the same on
// every renderer.
class CandyShape : public TexturedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(bool ellipse MEMBER ellipse_ NOTIFY changed)
    Q_PROPERTY(double inset MEMBER inset_ NOTIFY changed)
    // 0 fills the shape; a positive width draws only a ring of that width inside the edge.
    Q_PROPERTY(double ring MEMBER ring_ NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
    // Colours spread evenly along the gradient; empty = the plain colour.
    Q_PROPERTY(QVariantList stops READ stops WRITE setStops NOTIFY changed)
    // Top to bottom unless diagonal (top-left to bottom-right).
    Q_PROPERTY(bool diagonal MEMBER diagonal_ NOTIFY changed)
    // Where a linear gradient runs, as fractions of the height (a gloss stops at the middle).
    Q_PROPERTY(double gradientFrom MEMBER gradientFrom_ NOTIFY changed)
    Q_PROPERTY(double gradientTo MEMBER gradientTo_ NOTIFY changed)
    // A positive radius makes the gradient radial, from a centre given as fractions of the
    // frame, reaching its last colour that many pixels away.
    Q_PROPERTY(double radialRadius MEMBER radialRadius_ NOTIFY changed)
    Q_PROPERTY(double radialCenterX MEMBER radialCenterX_ NOTIFY changed)
    Q_PROPERTY(double radialCenterY MEMBER radialCenterY_ NOTIFY changed)
    // A plain or dashed line along the inside of the edge (dashes in units of its width).
    Q_PROPERTY(QColor strokeColor MEMBER strokeColor_ NOTIFY changed)
    Q_PROPERTY(double strokeWidth MEMBER strokeWidth_ NOTIFY changed)
    Q_PROPERTY(QVariantList dashPattern READ dashPattern WRITE setDashPattern NOTIFY changed)
    // An ellipse's line only from the top clockwise over this fraction of a turn, with round
    // ends (a countdown); negative = the whole line.
    Q_PROPERTY(double sweep MEMBER sweep_ NOTIFY changed)
    // SVG path data in a pathBox × pathBox square, filled even-odd and scaled to the frame,
    // in place of the rounded outline (the kit's drawn symbols).
    Q_PROPERTY(QString path MEMBER path_ NOTIFY changed)
    Q_PROPERTY(double pathBox MEMBER pathBox_ NOTIFY changed)

public:
    explicit CandyShape(QQuickItem* parent = nullptr);

    QVariantList stops() const { return stops_; }
    void setStops(const QVariantList& v);
    QVariantList dashPattern() const { return dash_; }
    void setDashPattern(const QVariantList& v);

Q_SIGNALS:
    void changed();

protected:
    QByteArray look() const override;
    void paint(QPainter& painter) const override;

private:
    double radius_ = 0;
    bool ellipse_ = false;
    double inset_ = 0;
    double ring_ = 0;
    QColor color_ = Qt::transparent;
    QVariantList stops_;
    QList<QColor> stopColors_;
    bool diagonal_ = false;
    double gradientFrom_ = 0, gradientTo_ = 1;
    double radialRadius_ = 0, radialCenterX_ = 0.5, radialCenterY_ = 0.5;
    QColor strokeColor_ = Qt::transparent;
    double strokeWidth_ = 0;
    QVariantList dash_;
    QList<qreal> dashValues_;
    double sweep_ = -1;
    QString path_;
    double pathBox_ = 24;
};

} // namespace parlorix
