/*
 * Implements the QML items that are painted in C++, in two ways. Backdrop, Confetti and SoftShadow
 * are QQuickPaintedItems: a changed property emits its signal, which asks for a repaint, and
 * SoftShadow also keeps its blurred image until an input changes. ArtImage is a TexturedItem, so
 * its repaint goes through a key made from look(), and it adds a picture cache shared by all
 * windows. Setters go through assign(), so setting an equal value costs no repaint.
 */
#include "ui/view/painted_items.hpp"

#include "ui/shape_path.hpp"
#include "ui/view/backdrop_painter.hpp"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace parlorix {

namespace {

// Sets a property's field and announces the change, unless the value is the same.
template <typename Owner, typename T, typename V>
void assign(Owner* owner, T& field, const V& value, void (Owner::*notify)())
{
    if (field == value) return;
    // The field is written before the signal, so handlers already read the new value.
    field = value;
    Q_EMIT(owner->*notify)();
}

// Three box blurs approximate a Gaussian of standard deviation sigma (alpha channel only:
// the colour is laid on afterwards).
void boxBlur(std::vector<float>& a, int w, int h, int r)
{
    if (r <= 0) return;
    std::vector<float> tmp(a.size());
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        float sum = 0;
        // The first window is summed in full, repeating the edge sample for places outside the
        // row. Each later step adds the sample coming in and drops the one going out, so the cost
        // doesn't grow with r. With r = 1, the row 0, 0, 1, 1 becomes 0, 1/3, 2/3, 1.
        for (int x = -r; x <= r; ++x) sum += a[static_cast<std::size_t>(y * w + std::clamp(x, 0, w - 1))];
        for (int x = 0; x < w; ++x) {
            tmp[static_cast<std::size_t>(y * w + x)] = sum * inv;
            sum += a[static_cast<std::size_t>(y * w + std::min(x + r + 1, w - 1))];
            sum -= a[static_cast<std::size_t>(y * w + std::max(x - r, 0))];
        }
    }
    for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int y = -r; y <= r; ++y) sum += tmp[static_cast<std::size_t>(std::clamp(y, 0, h - 1) * w + x)];
        for (int y = 0; y < h; ++y) {
            a[static_cast<std::size_t>(y * w + x)] = sum * inv;
            sum += tmp[static_cast<std::size_t>(std::min(y + r + 1, h - 1) * w + x)];
            sum -= tmp[static_cast<std::size_t>(std::max(y - r, 0) * w + x)];
        }
    }
}

} // namespace

Backdrop::Backdrop(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    connect(this, &Backdrop::changed, this, [this] {
        // Opaque colours cover every pixel: the renderer then draws the backdrop without
        // blending and skips what lies under the opaque items above it. On the OpenGL path each
        // frame redraws the whole window, so this is paid at every frame.
        setOpaquePainting(top_.alpha() == 255 && bottom_.alpha() == 255);
        update();
    });
}

void Backdrop::setTop(const QColor& c)
{
    assign(this, top_, c, &Backdrop::changed);
}

void Backdrop::setBottom(const QColor& c)
{
    assign(this, bottom_, c, &Backdrop::changed);
}

void Backdrop::paint(QPainter* painter)
{
    paintBackdrop(*painter, size(), top_, bottom_);
}

Confetti::Confetti(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    // This is QQuickPaintedItem's update(), which marks the painted contents as dirty;
    // QQuickItem's own would not. It takes a defaulted rectangle, so a signal without arguments
    // reaches it through a lambda.
    connect(this, &Confetti::changed, this, [this] { update(); });
}

void Confetti::setPieceOpacity(double v)
{
    assign(this, opacity_, v, &Confetti::changed);
}

void Confetti::paint(QPainter* painter)
{
    paintConfetti(*painter, size(), opacity_);
}

SoftShadow::SoftShadow(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    for (auto sig : {&SoftShadow::colorChanged, &SoftShadow::blurChanged, &SoftShadow::spreadChanged,
                     &SoftShadow::cornerRadiusChanged, &SoftShadow::ellipseChanged}) {
        connect(this, sig, this, [this] { invalidate(); });
    }
    // paint() compares only sizes rounded up, so without these signals a change from 40.2 to 40.6,
    // both 41, would keep the old mask.
    connect(this, &QQuickItem::widthChanged, this, [this] { invalidate(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { invalidate(); });
}

void SoftShadow::setColor(const QColor& c)
{
    assign(this, color_, c, &SoftShadow::colorChanged);
}

void SoftShadow::setBlur(double v)
{
    assign(this, blur_, v, &SoftShadow::blurChanged);
}

void SoftShadow::setSpread(double v)
{
    assign(this, spread_, v, &SoftShadow::spreadChanged);
}

void SoftShadow::setCornerRadius(double v)
{
    assign(this, radius_, v, &SoftShadow::cornerRadiusChanged);
}

void SoftShadow::setEllipse(bool v)
{
    assign(this, ellipse_, v, &SoftShadow::ellipseChanged);
}

void SoftShadow::invalidate()
{
    // A null image is the mark for "build again"; the work itself waits for the next paint().
    cache_ = QImage();
    update();
}

void SoftShadow::paint(QPainter* painter)
{
    const int w = static_cast<int>(std::ceil(width()));
    const int h = static_cast<int>(std::ceil(height()));
    if (w <= 0 || h <= 0) return;
    if (cache_.isNull() || cache_.width() != w || cache_.height() != h) {
        QImage mask(w, h, QImage::Format_Alpha8);
        mask.fill(0);
        {
            // The inner block ends the painter before the mask's pixels are read.
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF shape(spread_, spread_, width() - 2 * spread_, height() - 2 * spread_);
            QPainterPath path;
            if (ellipse_) {
                path.addEllipse(shape);
            } else {
                path.addRoundedRect(shape, radius_, radius_);
            }
            p.fillPath(path, Qt::black);
        }
        std::vector<float> a(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            const uchar* line = mask.constScanLine(y);
            for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y * w + x)] = line[x] / 255.0f;
        }
        // A blur radius reads as about twice the Gaussian's deviation.
        const double sigma = blur_ / 2.0;
        // The default blur of 8 gives a deviation of 4, then 3.76, rounded to 4: each pass
        // averages 9 pixels and the three together reach 12 pixels out, inside the default spread
        // of 16. A spread smaller than that reach cuts the shadow off at the item's edge. A blur
        // of 1 rounds to 0 and leaves the shape sharp.
        const int box = static_cast<int>(std::lround(sigma * 0.94));
        for (int pass = 0; pass < 3; ++pass) boxBlur(a, w, h, box);
        cache_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        const float alpha = static_cast<float>(color_.alphaF());
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(cache_.scanLine(y));
            for (int x = 0; x < w; ++x) {
                // The running sums gather small float errors, so coverage is clamped before it is
                // scaled by the colour's own alpha. Coverage 0.5 at alpha 0.4 is stored as 51.
                const float k = std::clamp(a[static_cast<std::size_t>(y * w + x)], 0.0f, 1.0f) * alpha;
                // The image format expects colour channels already multiplied by alpha.
                line[x] = qPremultiply(qRgba(color_.red(), color_.green(), color_.blue(), static_cast<int>(k * 255.0f + 0.5f)));
            }
        }
    }
    painter->drawImage(0, 0, cache_);
}

} // namespace parlorix

#include <QSvgRenderer>

namespace parlorix {

ArtImage::ArtImage(QQuickItem* parent) : TexturedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    for (auto sig : {&ArtImage::sourceChanged, &ArtImage::cropChanged, &ArtImage::clipRadiusChanged,
                     &ArtImage::fadeFromChanged, &ArtImage::fadeToChanged}) {
        // A plain update() is enough here: updatePaintNode() compares keys and paints again only
        // if look() or the size or scale has changed.
        connect(this, sig, this, &QQuickItem::update);
    }
}

void ArtImage::setSource(const QString& v)
{
    assign(this, source_, v, &ArtImage::sourceChanged);
}

void ArtImage::setCrop(bool v)
{
    assign(this, crop_, v, &ArtImage::cropChanged);
}

void ArtImage::setClipRadius(double v)
{
    assign(this, clipRadius_, v, &ArtImage::clipRadiusChanged);
}

void ArtImage::setFadeFrom(double v)
{
    assign(this, fadeFrom_, v, &ArtImage::fadeFromChanged);
}

void ArtImage::setFadeTo(double v)
{
    assign(this, fadeTo_, v, &ArtImage::fadeToChanged);
}

QByteArray ArtImage::look() const
{
    // These are the properties paint() reads. The text ends up in the key of both the window's
    // textures and the picture cache below, so a new property that alters the picture belongs here
    // too.
    return QStringLiteral("%1|%2|%3|%4|%5").arg(source_).arg(crop_).arg(clipRadius_).arg(fadeFrom_).arg(fadeTo_).toUtf8();
}

QImage ArtImage::paintImage(double scale) const
{
    // A null image makes updatePaintNode() drop the node, so an item without a source shows
    // nothing.
    if (source_.isEmpty()) return {};
    // A dealer's blink swaps the picture twice every few seconds, and every table draws the
    // same portraits: pictures drawn once are kept for every item that shows them again at
    // that size, instead of reading and drawing the SVG file each time.
    // (Each window paints on its own render thread.)
    static QCache<QByteArray, QImage> pictures(48 * 1024); // in KiB
    static QMutex picturesLock;
    const QByteArray key = textureKey(scale);
    {
        const QMutexLocker lock(&picturesLock);
        // The copy is made while the lock is held, so the entry may be evicted afterwards without
        // harm; QImage shares its pixels, which keeps this cheap.
        if (const QImage* kept = pictures.object(key)) return *kept;
    }
    // Painting runs outside the lock so that other windows needn't wait. Two threads may then
    // paint the same picture, and the later insert replaces the earlier one.
    const QImage picture = TexturedItem::paintImage(scale);
    const QMutexLocker lock(&picturesLock);
    // The cache owns the new image and may delete it at once if it exceeds the whole budget, so
    // the local copy is what gets returned. The cost is in KiB, plus 1 so that small pictures
    // count too: 300 by 400 pixels take 480000 bytes and cost 469.
    pictures.insert(key, new QImage(picture), static_cast<int>(picture.sizeInBytes() / 1024) + 1);
    return picture;
}

void ArtImage::paint(QPainter& p) const
{
    QString file = source_;
    // "qrc:/a.svg" becomes ":/a.svg", the form in which Qt's file classes open resources.
    if (file.startsWith(QStringLiteral("qrc:"))) file = file.mid(3);
    QSvgRenderer svg(file);
    if (!svg.isValid()) return; // a missing picture draws nothing
    // What overhangs the frame is cut off, to a rounded outline when asked.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width(), height()), clipRadius_, clipRadius_);
    p.setClipPath(clip);
    QSizeF art = svg.defaultSize();
    if (art.isEmpty()) art = QSizeF(width(), height());
    // The larger ratio covers the frame, the smaller fits inside it. Square art of 100 in a frame
    // 100 wide and 200 high is scaled by 2 when cropped, losing 50 on the left and right, and by 1
    // when fitted.
    const double k = crop_ ? std::max(width() / art.width(), height() / art.height())
                           : std::min(width() / art.width(), height() / art.height());
    const QSizeF drawn(art.width() * k, art.height() * k);
    // Fitted art is centred across but sits at the top of the frame.
    svg.render(&p, QRectF(QPointF((width() - drawn.width()) / 2, crop_ ? (height() - drawn.height()) / 2 : 0), drawn));
    if (fadeFrom_ >= 0 && fadeTo_ > fadeFrom_) {
        // DestinationIn multiplies what is already painted by the gradient's alpha; its colour
        // doesn't matter. From 0.6 to 0.9, the picture is whole down to 60% of the height and gone
        // from 90% on.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, Qt::black);
        fade.setColorAt(std::min(1.0, fadeFrom_), Qt::black);
        fade.setColorAt(std::min(1.0, fadeTo_), Qt::transparent);
        if (fadeTo_ < 1) fade.setColorAt(1, Qt::transparent);
        p.fillRect(QRectF(0, 0, width(), height()), fade);
    }
}

} // namespace parlorix
