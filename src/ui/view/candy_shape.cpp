/*
 * Draws one decorative layer from its properties into a texture. A property change emits
 * changed(), which schedules an update; the base class then builds a key from look() and calls
 * paint() only when it finds no texture for that key. look() and paint() therefore have to agree:
 * whatever paint() reads, apart from the item's size, must also be in look(). paint() takes one of
 * two routes, a symbol from SVG path data or an outline with fill and stroke.
 */
#include "ui/view/candy_shape.hpp"

#include "ui/shape_path.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace parlorix {

namespace {

QList<QColor> toColors(const QVariantList& list)
{
    QList<QColor> out;
    for (const QVariant& v : list) {
        if (v.metaType().id() == QMetaType::QColor) {
            out.append(v.value<QColor>());
        } else {
            // Text that names no colour still takes its place in the list, so the other stops keep
            // their positions.
            out.append(QColor::fromString(v.toString()));
        }
    }
    return out;
}

void appendNumber(QByteArray& key, double v)
{
    // Six significant digits: values that differ only beyond them share a key, and so a texture.
    // The comma keeps neighbours apart, as 1 then 23 would otherwise read like 12 then 3.
    key += QByteArray::number(v, 'g', 6);
    key += ',';
}

void appendColor(QByteArray& key, const QColor& c)
{
    key += QByteArray::number(c.rgba64(), 16);
    key += ',';
}

QPainterPath outline(bool ellipse, double x, double y, double w, double h, double r)
{
    QPainterPath p;
    // An empty path is a valid answer: as the hole of a ring wider than half the shape, it leaves
    // the shape filled solid.
    if (w <= 0 || h <= 0) return p;
    if (ellipse) {
        p.addEllipse(QRectF(x, y, w, h));
        return p;
    }
    for (const PathStep& s : continuousRect(x, y, w, h, r)) {
        switch (s.kind) {
        case PathStep::Kind::move: p.moveTo(s.v[0], s.v[1]); break;
        case PathStep::Kind::line: p.lineTo(s.v[0], s.v[1]); break;
        case PathStep::Kind::cubic: p.cubicTo(s.v[0], s.v[1], s.v[2], s.v[3], s.v[4], s.v[5]); break;
        case PathStep::Kind::close: p.closeSubpath(); break;
        }
    }
    return p;
}

QString escaped(QString s)
{
    // The ampersand has to go first, or the one in a fresh "&lt;" would be escaped again into
    // "&amp;lt;".
    return s.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

} // namespace

CandyShape::CandyShape(QQuickItem* parent) : TexturedItem(parent)
{
    connect(this, &CandyShape::changed, this, &QQuickItem::update);
}

void CandyShape::setStops(const QVariantList& v)
{
    if (v == stops_) return;
    stops_ = v;
    // The colours are parsed once here, because look() and paint() read only stopColors_; it must
    // be up to date before changed() goes out.
    stopColors_ = toColors(v);
    Q_EMIT changed();
}

void CandyShape::setDashPattern(const QVariantList& v)
{
    if (v == dash_) return;
    dash_ = v;
    dashValues_.clear();
    for (const QVariant& d : v) dashValues_.append(d.toDouble());
    Q_EMIT changed();
}

QByteArray CandyShape::look() const
{
    // A property left out of this key would let a changed item keep its old texture, or pick up
    // that of another item. The bars close the parts of varying length, and the path comes last
    // because it is free text.
    QByteArray k;
    k.reserve(160);
    appendNumber(k, radius_);
    k += ellipse_ ? 'e' : 'r';
    k += diagonal_ ? 'd' : 'v';
    appendNumber(k, inset_);
    appendNumber(k, ring_);
    appendColor(k, color_);
    for (const QColor& c : stopColors_) appendColor(k, c);
    k += '|';
    appendNumber(k, gradientFrom_);
    appendNumber(k, gradientTo_);
    appendNumber(k, radialRadius_);
    appendNumber(k, radialCenterX_);
    appendNumber(k, radialCenterY_);
    appendColor(k, strokeColor_);
    appendNumber(k, strokeWidth_);
    for (qreal d : dashValues_) appendNumber(k, d);
    appendNumber(k, sweep_);
    k += '|';
    appendNumber(k, pathBox_);
    k += path_.toUtf8();
    return k;
}

void CandyShape::paint(QPainter& p) const
{
    const double w = std::max(0.0, width() - 2 * inset_);
    const double h = std::max(0.0, height() - 2 * inset_);

    QBrush brush(color_);
    const int n = static_cast<int>(stopColors_.size());
    if (n > 0) {
        QGradient g;
        if (radialRadius_ > 0) {
            // The gradient subclasses add no data of their own, so assigning one to a plain
            // QGradient loses nothing.
            g = QRadialGradient(inset_ + radialCenterX_ * w, inset_ + radialCenterY_ * h, radialRadius_);
        } else {
            const double x1 = diagonal_ ? inset_ : width() / 2;
            const double x2 = diagonal_ ? inset_ + w : width() / 2;
            g = QLinearGradient(x1, inset_ + gradientFrom_ * h, x2, inset_ + gradientTo_ * h);
        }
        // Three colours land at 0, 0.5 and 1. A single one is put at 0, as the division would be 0
        // / 0.
        for (int i = 0; i < n; ++i) g.setColorAt(n == 1 ? 0 : double(i) / (n - 1), stopColors_[i]);
        brush = QBrush(g);
    }
    const bool fills = n > 0 || color_.alpha() > 0;

    if (!path_.isEmpty()) {
        // A symbol: its outline as a mask, then the fill laid into it.
        if (!fills || w <= 0 || h <= 0) return;
        const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %1\">"
                                           "<path fill-rule=\"evenodd\" fill=\"#000\" d=\"%2\"/></svg>")
                                .arg(pathBox_)
                                .arg(escaped(path_));
        QSvgRenderer renderer(svg.toUtf8());
        renderer.render(&p, QRectF(inset_, inset_, w, h));
        // SourceIn keeps the brush only where the symbol has already left alpha, which works
        // because paintImage() hands over a cleared image. Ring and stroke play no part on this
        // route.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(0, 0, width(), height()), brush);
        return;
    }

    if (fills) {
        QPainterPath area = outline(ellipse_, inset_, inset_, w, h, radius_);
        if (ring_ > 0) {
            // The inner corner radius shrinks by the ring's width so that the band stays even
            // round the corners: radius 20 with ring 4 gives 16 inside. Odd-even filling turns the
            // second outline into a hole.
            area.addPath(outline(ellipse_, inset_ + ring_, inset_ + ring_, w - 2 * ring_, h - 2 * ring_,
                                 std::max(0.0, radius_ - ring_)));
            area.setFillRule(Qt::OddEvenFill);
        }
        p.fillPath(area, brush);
    }
    if (strokeWidth_ > 0 && strokeColor_.alpha() > 0) {
        QPen pen(strokeColor_, strokeWidth_);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        if (!dashValues_.isEmpty()) pen.setDashPattern(dashValues_);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A pen paints half its width to either side of the path, so the path moves in by half: a
        // width of 4 moves it by 2, radius 20 becomes 18, and the line covers the outer 4 units.
        const double s = strokeWidth_;
        if (ellipse_ && sweep_ >= 0) {
            pen.setCapStyle(Qt::RoundCap);
            // The painter holds a copy of the pen, so the new cap counts only once it is set
            // again.
            p.setPen(pen);
            // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The
            // start at 90 * 16 is therefore the top and a negative span runs clockwise: a sweep of
            // 0.25 gives -1440. More than a full turn is capped, and a span of 0 draws nothing.
            const int span = -static_cast<int>(std::lround(std::min(sweep_, 1.0) * 360 * 16));
            if (span != 0) p.drawArc(QRectF(inset_ + s / 2, inset_ + s / 2, w - s, h - s), 90 * 16, span);
        } else {
            p.drawPath(outline(ellipse_, inset_ + s / 2, inset_ + s / 2, w - s, h - s, std::max(0.0, radius_ - s / 2)));
        }
    }
}

} // namespace parlorix
