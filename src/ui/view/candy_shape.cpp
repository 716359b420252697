#include "ui/view/candy_shape.hpp"

#include "ui/shape_path.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace parlorix {

namespace {

// The largest texture side we paint; bigger frames are shown stretched.
constexpr int kMaxSide = 4096;
// A clear border, in texture pixels, round every painted shape. A turned or slanted item's
// texture is filtered inside but its outer edge is cut in stair steps by the software scene
// graph; with the clear border there the shape's own edge lies inside and stays smooth.
constexpr int kClearBorder = 2;

// Textures by look, one map per window (a texture belongs to its window's renderer). Nodes
// hold the textures; the map only finds them, so a look nobody shows any more is freed with
// its last node. Render threads of several windows may reach it at once.
class TextureCache {
public:
    std::shared_ptr<QSGTexture> find(QQuickWindow* window, const QByteArray& key)
    {
        std::lock_guard lock(mutex_);
        auto it = map_.find({window, key});
        if (it == map_.end()) return {};
        return it->second.lock();
    }

    void put(QQuickWindow* window, const QByteArray& key, const std::shared_ptr<QSGTexture>& texture)
    {
        std::lock_guard lock(mutex_);
        if (++puts_ % 256 == 0) {
            for (auto it = map_.begin(); it != map_.end();) {
                it = it->second.expired() ? map_.erase(it) : std::next(it);
            }
        }
        map_[{window, key}] = texture;
    }

    static TextureCache& instance()
    {
        static TextureCache cache;
        return cache;
    }

private:
    std::mutex mutex_;
    std::map<std::pair<QQuickWindow*, QByteArray>, std::weak_ptr<QSGTexture>> map_;
    unsigned puts_ = 0;
};

// The item's node: an image of the shared texture, which it keeps alive.
class CandyNode : public QSGNode {
public:
    explicit CandyNode(QSGImageNode* image) : image_(image)
    {
        image_->setFlag(QSGNode::OwnedByParent);
        image_->setOwnsTexture(false);
        image_->setFiltering(QSGTexture::Linear);
        appendChildNode(image_);
    }
    QSGImageNode* image() const { return image_; }
    QByteArray key;
    std::shared_ptr<QSGTexture> texture;

private:
    QSGImageNode* image_;
};

QList<QColor> toColors(const QVariantList& list)
{
    QList<QColor> out;
    for (const QVariant& v : list) {
        if (v.metaType().id() == QMetaType::QColor) {
            out.append(v.value<QColor>());
        } else {
            out.append(QColor::fromString(v.toString()));
        }
    }
    return out;
}

void appendNumber(QByteArray& key, double v)
{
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
    return s.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

} // namespace

CandyShape::CandyShape(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &CandyShape::changed, this, &QQuickItem::update);
}

void CandyShape::setStops(const QVariantList& v)
{
    if (v == stops_) return;
    stops_ = v;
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

void CandyShape::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size()) update();
}

void CandyShape::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange) return;
    disconnect(windowWidth_);
    disconnect(windowHeight_);
    // A resized window rescales the screens drawn in it: paint again at the new size.
    if (QQuickWindow* w = value.window) {
        windowWidth_ = connect(w, &QWindow::widthChanged, this, &QQuickItem::update);
        windowHeight_ = connect(w, &QWindow::heightChanged, this, &QQuickItem::update);
    }
}

double CandyShape::screenScale() const
{
    // The magnification of the screens' scaling and of the window. Shrinking is left out: a
    // picture painted while it grows in from a smaller scale (a banner popping up) is not
    // painted again when the animation ends, so it is painted for its full size.
    double k = 1;
    for (const QQuickItem* i = this; i; i = i->parentItem()) k *= std::max(1.0, i->scale());
    k = std::min(k, 4.0);
    if (QQuickWindow* w = window()) k *= w->effectiveDevicePixelRatio();
    return k;
}

QByteArray CandyShape::key(double scale) const
{
    QByteArray k;
    k.reserve(160);
    appendNumber(k, scale);
    appendNumber(k, width());
    appendNumber(k, height());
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

QSize CandyShape::pixelSize(double k) const
{
    return {std::min(kMaxSide, static_cast<int>(std::ceil(width() * k - 0.01))),
            std::min(kMaxSide, static_cast<int>(std::ceil(height() * k - 0.01)))};
}

QImage CandyShape::paintImage(double k) const
{
    const QSize size = pixelSize(k);
    if (size.isEmpty()) return {};
    QImage img(size + QSize(2 * kClearBorder, 2 * kClearBorder), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(kClearBorder, kClearBorder);
    p.scale(k, k);

    const double w = std::max(0.0, width() - 2 * inset_);
    const double h = std::max(0.0, height() - 2 * inset_);

    QBrush brush(color_);
    const int n = static_cast<int>(stopColors_.size());
    if (n > 0) {
        QGradient g;
        if (radialRadius_ > 0) {
            g = QRadialGradient(inset_ + radialCenterX_ * w, inset_ + radialCenterY_ * h, radialRadius_);
        } else {
            const double x1 = diagonal_ ? inset_ : width() / 2;
            const double x2 = diagonal_ ? inset_ + w : width() / 2;
            g = QLinearGradient(x1, inset_ + gradientFrom_ * h, x2, inset_ + gradientTo_ * h);
        }
        for (int i = 0; i < n; ++i) g.setColorAt(n == 1 ? 0 : double(i) / (n - 1), stopColors_[i]);
        brush = QBrush(g);
    }
    const bool fills = n > 0 || color_.alpha() > 0;

    if (!path_.isEmpty()) {
        // A symbol: its outline as a mask, then the fill laid into it.
        if (!fills || w <= 0 || h <= 0) return img;
        const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %1\">"
                                           "<path fill-rule=\"evenodd\" fill=\"#000\" d=\"%2\"/></svg>")
                                .arg(pathBox_)
                                .arg(escaped(path_));
        QSvgRenderer renderer(svg.toUtf8());
        renderer.render(&p, QRectF(inset_, inset_, w, h));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(0, 0, width(), height()), brush);
        return img;
    }

    if (fills) {
        QPainterPath area = outline(ellipse_, inset_, inset_, w, h, radius_);
        if (ring_ > 0) {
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
        const double s = strokeWidth_;
        if (ellipse_ && sweep_ >= 0) {
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            const int span = -static_cast<int>(std::lround(std::min(sweep_, 1.0) * 360 * 16));
            if (span != 0) p.drawArc(QRectF(inset_ + s / 2, inset_ + s / 2, w - s, h - s), 90 * 16, span);
        } else {
            p.drawPath(outline(ellipse_, inset_ + s / 2, inset_ + s / 2, w - s, h - s, std::max(0.0, radius_ - s / 2)));
        }
    }
    return img;
}

QSGNode* CandyShape::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<CandyNode*>(old);
    QQuickWindow* win = window();
    if (!win || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    const double k = screenScale();
    const QSize size = pixelSize(k);
    if (size.isEmpty()) {
        delete node;
        return nullptr;
    }
    const QByteArray look = key(k);
    if (!node) node = new CandyNode(win->createImageNode());
    if (node->key != look || !node->texture) {
        std::shared_ptr<QSGTexture> texture = TextureCache::instance().find(win, look);
        if (!texture) {
            texture.reset(win->createTextureFromImage(paintImage(k)));
            TextureCache::instance().put(win, look, texture);
        }
        node->image()->setTexture(texture.get());
        node->texture = std::move(texture);
        node->key = look;
    }
    // One texture pixel to one screen pixel: the image reaches past the frame by its clear
    // border and by the part of a pixel that rounding up added.
    const double border = kClearBorder / k;
    node->image()->setRect(QRectF(-border, -border, size.width() / k + 2 * border, size.height() / k + 2 * border));
    return node;
}

} // namespace parlorix
