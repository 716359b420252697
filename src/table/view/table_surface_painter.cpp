#include "table/view/table_surface_painter.hpp"

#include "profile/cosmetics.hpp"
#include "table/stadium.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace parlorix {

namespace {

QColor srgb(const SrgbColor& c, double alpha = 1)
{
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue),
                            static_cast<float>(alpha));
}

QColor rgba(double r, double g, double b, double a)
{
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
}

const QColor kGold = rgba(1, 0.89, 0.48, 1);
const QColor kCream = rgba(1, 0.96, 0.75, 1);

QColor at(QColor c, double a)
{
    c.setAlphaF(static_cast<float>(c.alphaF() * a));
    return c;
}

// A capsule (stadium) of the given frame, centred on (cx, cy).
QPainterPath capsule(double cx, double cy, double w, double h)
{
    QPainterPath p;
    const double r = std::max(0.0, std::min(w, h) / 2);
    p.addRoundedRect(QRectF(cx - w / 2, cy - h / 2, w, h), r, r);
    return p;
}

// The outline of a capsule drawn inside its frame.
void strokeInside(QPainter& p, double cx, double cy, double w, double h, QPen pen)
{
    const double inset = pen.widthF() / 2;
    p.strokePath(capsule(cx, cy, w - 2 * inset, h - 2 * inset), pen);
}

} // namespace

TableSurfacePainter::TableSurfacePainter(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    connect(this, &QQuickItem::widthChanged, this, [this] { invalidate(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { invalidate(); });
}

void TableSurfacePainter::setFeltStyle(const QString& v)
{
    if (v == style_) return;
    style_ = v;
    invalidate();
    Q_EMIT feltStyleChanged();
}

void TableSurfacePainter::invalidate()
{
    cache_ = QImage();
    update();
}

void TableSurfacePainter::paint(QPainter* painter)
{
    const int w = static_cast<int>(std::ceil(width()));
    const int h = static_cast<int>(std::ceil(height()));
    if (w <= 0 || h <= 0) return;
    if (cache_.isNull() || cache_.width() != w || cache_.height() != h) {
        ++paintCount_;
        cache_ = draw(w, h, style_);
        Q_EMIT painted();
    }
    painter->drawImage(0, 0, cache_);
}

void TableSurfacePainter::paintGrain(QImage& image, double fx, double fy, double fw, double fh)
{
    // About one dot per 90 square points: tens of thousands of 1.2-point dots. Drawn as
    // antialiased ellipses they take longer than the rest of the table together, so each dot's
    // coverage of its few pixels (its square's overlap, scaled to the ellipse's area) is blended
    // straight into the picture, inside the felt's capsule.
    if (image.format() != QImage::Format_ARGB32_Premultiplied) return;
    constexpr double kSide = 1.2;
    constexpr double kEllipse = 0.78539816339744831; // π/4: an ellipse's share of its square
    const double r = std::min(fw, fh) / 2;
    const double ccx = fx + fw / 2, ccy = fy + fh / 2;
    const double halfStraight = std::abs(fw - fh) / 2;
    const bool wide = fw >= fh;
    auto inFelt = [&](double x, double y) {
        // The distance from the capsule's spine (its straight middle line) is at most r.
        double dx = x - ccx, dy = y - ccy;
        if (wide) dx = std::max(0.0, std::abs(dx) - halfStraight);
        else dy = std::max(0.0, std::abs(dy) - halfStraight);
        return dx * dx + dy * dy <= r * r;
    };
    const int W = image.width(), H = image.height();
    for (const GrainDot& d : feltGrain(fw, fh)) {
        const double x = fx + d.x, y = fy + d.y;
        if (!inFelt(x + kSide / 2, y + kSide / 2)) continue;
        const double a = d.light ? 0.035 : 0.06;
        const double ink = d.light ? 255.0 : 0.0;
        for (int py = static_cast<int>(std::floor(y)); py < y + kSide; ++py) {
            if (py < 0 || py >= H) continue;
            const double oy = std::min(py + 1.0, y + kSide) - std::max(static_cast<double>(py), y);
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
            for (int px = static_cast<int>(std::floor(x)); px < x + kSide; ++px) {
                if (px < 0 || px >= W) continue;
                const double ox = std::min(px + 1.0, x + kSide) - std::max(static_cast<double>(px), x);
                const double k = a * ox * oy * kEllipse; // this pixel's share of the dot's ink
                const QRgb was = line[px];
                const double keep = 1 - k;
                const auto mix = [&](int channel) { return static_cast<int>(ink * k + channel * keep + 0.5); };
                line[px] = qRgba(mix(qRed(was)), mix(qGreen(was)), mix(qBlue(was)),
                                 static_cast<int>(255 * k + qAlpha(was) * keep + 0.5));
            }
        }
    }
}

QImage TableSurfacePainter::draw(int iw, int ih, const QString& style)
{
    QImage image(iw, ih, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const FeltStyle felt = feltStyleFromRaw(style.toStdString()).value_or(FeltStyle::jade);
    const double W = iw;
    const double H = ih;
    const double cx = W / 2;
    const double cy = H / 2;
    const double m = std::min(W, H);
    const double M = std::max(W, H);
    const TableSurfaceMetrics k = TableSurfaceMetrics::of(W, H);

    // The rim: scalloped, filled top to bottom with the style's rim colours, edged in cream.
    QPainterPath rim;
    const auto segments = scallopedOutline(0, 0, W, H, k.scallop);
    if (!segments.empty()) {
        rim.moveTo(segments.front().from.x, segments.front().from.y);
        for (const auto& s : segments) rim.quadTo(s.control.x, s.control.y, s.to.x, s.to.y);
        rim.closeSubpath();
    }
    const auto rc = rimColors(felt);
    QLinearGradient rimFill(0, 0, 0, H);
    rimFill.setColorAt(0, rgba(rc[0].r, rc[0].g, rc[0].b, 1));
    rimFill.setColorAt(0.5, rgba(rc[1].r, rc[1].g, rc[1].b, 1));
    rimFill.setColorAt(1, rgba(rc[2].r, rc[2].g, rc[2].b, 0.75));
    p.fillPath(rim, rimFill);
    QPen rimPen(at(kCream, 0.85), 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    rimPen.setMiterLimit(10);
    p.strokePath(rim, rimPen);

    // Accent lines on the rim.
    strokeInside(p, cx, cy, W - 0.9 * k.rim, H - 0.9 * k.rim, QPen(at(kGold, 0.55), 1));
    QPen dashed(rgba(1, 1, 1, 0.13), 1);
    dashed.setDashPattern({4, 4});
    strokeInside(p, cx, cy, W - 0.5 * k.rim, H - 0.5 * k.rim, dashed);

    // The felt.
    const double fw = std::max(0.0, k.feltWidth);
    const double fh = std::max(0.0, k.feltHeight);
    const QPainterPath feltPath = capsule(cx, cy, fw, fh);
    const double fx = cx - fw / 2;
    const double fy = cy - fh / 2;
    QRadialGradient feltFill(QPointF(fx + 0.5 * fw, fy + 0.35 * fh), 0.6 * M);
    const double inner = std::clamp(4.0 / std::max(1.0, 0.6 * M), 0.0, 1.0);
    feltFill.setColorAt(0, srgb(light(felt)));
    feltFill.setColorAt(inner, srgb(light(felt)));
    feltFill.setColorAt((inner + 1) / 2, srgb(mid(felt)));
    feltFill.setColorAt(1, srgb(dark(felt)));
    p.fillPath(feltPath, feltFill);

    // The grain: a fixed pattern of faint dots, straight into the picture.
    p.end();
    paintGrain(image, fx, fy, fw, fh);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The default felt's own pattern, inside the felt's capsule.
    if (felt == FeltStyle::jade) {
        // Rendered from its drawing once (that is most of the table's cost), then scaled.
        static const QImage pattern = [] {
            QSvgRenderer svg(QStringLiteral(":/qt/qml/Parlorix/Ui/art/TableMint.svg"));
            if (!svg.isValid()) return QImage();
            QSizeF art = svg.defaultSize();
            if (art.isEmpty()) art = QSizeF(600, 600);
            const double k = 1024 / std::max(art.width(), art.height());
            QImage image(static_cast<int>(art.width() * k), static_cast<int>(art.height() * k),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter ip(&image);
            svg.render(&ip, QRectF(0, 0, image.width(), image.height()));
            return image;
        }();
        const int lw = static_cast<int>(std::ceil(fw));
        const int lh = static_cast<int>(std::ceil(fh));
        if (!pattern.isNull() && lw > 0 && lh > 0) {
            // Scaled to cover the felt (centred, aspect kept) into a layer of the felt's size,
            // the corners outside the capsule cleared, then laid on unscaled: a scaled image
            // drawn through a curved clip costs several times more.
            const double s = std::max(fw / pattern.width(), fh / pattern.height());
            const QImage scaled = pattern.scaled(static_cast<int>(std::ceil(pattern.width() * s)),
                                                 static_cast<int>(std::ceil(pattern.height() * s)),
                                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QImage layer = scaled.copy((scaled.width() - lw) / 2, (scaled.height() - lh) / 2, lw, lh)
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            {
                QPainter lp(&layer);
                lp.setRenderHint(QPainter::Antialiasing);
                lp.setCompositionMode(QPainter::CompositionMode_Clear);
                QPainterPath outside;
                outside.addRect(QRectF(0, 0, lw, lh));
                outside = outside.subtracted(capsule(fw / 2, fh / 2, fw, fh));
                lp.fillPath(outside, Qt::black);
            }
            p.drawImage(QPointF(fx, fy), layer);
        }
    }

    // Sheen from the top, then the vignette, then the felt's dark edge.
    QLinearGradient sheen(QPointF(cx, fy), QPointF(cx, fy + 0.55 * fh));
    sheen.setColorAt(0, rgba(1, 1, 1, 0.1));
    sheen.setColorAt(1, rgba(1, 1, 1, 0));
    p.fillPath(feltPath, sheen);
    QRadialGradient vignette(QPointF(cx, cy), 0.58 * M);
    const double vStart = std::clamp(0.3 * m / (0.58 * M), 0.0, 1.0);
    vignette.setColorAt(0, rgba(0, 0, 0, 0));
    vignette.setColorAt(vStart, rgba(0, 0, 0, 0));
    vignette.setColorAt(1, rgba(0, 0, 0, 0.45));
    p.fillPath(feltPath, vignette);
    strokeInside(p, cx, cy, fw, fh, QPen(rgba(0, 0, 0, 0.55), 2));

    // The inner gold line and the faint star.
    strokeInside(p, cx, cy, fw - 2.6 * k.rim, fh - 2.6 * k.rim, QPen(at(kGold, 0.18), 1));
    QFont star;
    star.setPixelSize(std::max(1, static_cast<int>(std::lround(0.26 * m))));
    star.setWeight(QFont::Black);
    p.setFont(star);
    p.setPen(at(kGold, 0.045));
    const double starY = cy - 0.28 * H;
    p.drawText(QRectF(0, starY - 0.26 * m, W, 0.52 * m), Qt::AlignCenter, QStringLiteral("★"));
    p.end();
    return image;
}

} // namespace parlorix
