#include "ui/view/textured_item.hpp"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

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
// The clear border round every picture, in texture pixels.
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
class TextureNode : public QSGNode {
public:
    explicit TextureNode(QSGImageNode* image) : image_(image)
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

} // namespace

TexturedItem::TexturedItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

QSize TexturedItem::pixelSize(double k) const
{
    return {std::min(kMaxSide, static_cast<int>(std::ceil(width() * k - 0.01))),
            std::min(kMaxSide, static_cast<int>(std::ceil(height() * k - 0.01)))};
}

QByteArray TexturedItem::textureKey(double k) const
{
    QByteArray key = metaObject()->className();
    for (double v : {k, width(), height()}) {
        key += ',';
        key += QByteArray::number(v, 'g', 6);
    }
    key += '|';
    key += look();
    return key;
}

QImage TexturedItem::paintImage(double k) const
{
    const QSize size = pixelSize(k);
    if (size.isEmpty()) return {};
    QImage img(size + QSize(2 * kClearBorder, 2 * kClearBorder), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(kClearBorder, kClearBorder);
    p.scale(k, k);
    paint(p);
    return img;
}

void TexturedItem::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size()) update();
}

void TexturedItem::itemChange(ItemChange change, const ItemChangeData& value)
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

double TexturedItem::screenScale() const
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

QSGNode* TexturedItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<TextureNode*>(old);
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
    const QByteArray key = textureKey(k);
    if (!node) node = new TextureNode(win->createImageNode());
    if (node->key != key || !node->texture) {
        std::shared_ptr<QSGTexture> texture = TextureCache::instance().find(win, key);
        if (!texture) {
            const QImage image = paintImage(k);
            if (image.isNull()) {
                delete node;
                return nullptr;
            }
            texture.reset(win->createTextureFromImage(image));
            TextureCache::instance().put(win, key, texture);
        }
        node->image()->setTexture(texture.get());
        node->texture = std::move(texture);
        node->key = key;
    }
    // One texture pixel to one screen pixel: the image reaches past the frame by its clear
    // border and by the part of a pixel that rounding up added.
    const double border = kClearBorder / k;
    node->image()->setRect(QRectF(-border, -border, size.width() / k + 2 * border, size.height() / k + 2 * border));
    return node;
}

} // namespace parlorix
