/*
 * Paints a celebration as a function of elapsed time and gives QML a counting number and the emote
 * list. The canvas setters store their input, announce it and usually ask for a repaint, after
 * which paint() hands all of it to the static paintFrame(). The rays take another path:
 * CelebrationWheel paints one still picture at full reach and alpha, and rays() gives the scale,
 * opacity and rotation that turn it into the current frame. Both sides therefore have to measure
 * against fullReach() and fullAlpha(). CountingNumber stands apart: its timer only announces
 * changes, and the value itself is read from a clock.
 */
#include "table/view/table_items.hpp"

#include "core/number_text.hpp"
#include "table/celebration_noise.hpp"
#include "table/table_texts.hpp"
#include "ui/palette.hpp"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace parlorix {

namespace {

// The opacity multiplies the colour's own alpha: alpha 0.5 at opacity 0.5 gives 0.25. The product
// is clamped because QColor rejects an alpha outside 0 to 1.
QColor qc(const Color& c, double opacity = 1)
{
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                            static_cast<float>(std::clamp(c.a * opacity, 0.0, 1.0)));
}

// A spark's star drawn once: points kStarReach from the centre of a kStarSide square.
constexpr int kStarSide = 64;
// One pixel less than half the square: the tips lie at 1 and 63, so their smoothed edges are not
// cut off.
constexpr double kStarReach = 31;

QImage starSprite(const Color& color)
{
    QImage image(kStarSide, kStarSide, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size starts with undefined pixels, so it has to be cleared before
    // painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(qc(color));
    // The points alternate between tips and inner corners. With d = 0.28 × 31 = 8.68, the corners
    // lie at 23.32 and 40.68 around the centre at 32.
    const double c = kStarSide / 2.0, z = kStarReach, d = 0.28 * kStarReach;
    const QPointF star[8] = {{c + z, c}, {c + d, c + d}, {c, c + z}, {c - d, c + d},
                             {c - z, c}, {c - d, c - d}, {c, c - z}, {c + d, c - d}};
    p.drawPolygon(star, 8);
    return image;
}

} // namespace

CelebrationCanvas::CelebrationCanvas(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CelebrationCanvas::setElapsed(double t)
{
    if (t == elapsed_) return;
    // Past the sparks, someone else's win (no confetti) leaves this layer blank: only the
    // wheels under it still move.
    const bool blank = elapsed_ >= 1.5 && t >= 1.5 && !meWon_;
    elapsed_ = t;
    // Sent even when the repaint is skipped, because rays() depends on the time too.
    Q_EMIT changed();
    if (!blank) update();
}

void CelebrationCanvas::setMeWon(bool v)
{
    if (v == meWon_) return;
    meWon_ = v;
    Q_EMIT changed();
    update();
}

void CelebrationCanvas::setBig(bool v)
{
    if (v == big_) return;
    big_ = v;
    Q_EMIT changed();
    update();
}

void CelebrationCanvas::setUnit(double v)
{
    if (v == unit_) return;
    unit_ = v;
    Q_EMIT changed();
    update();
}

// Keeps the list twice: as given for QML to read back, and as plain points for painting. There is
// no equality test, so each assignment repaints. A missing x or y counts as 0.
void CelebrationCanvas::setPoints(const QVariantList& v)
{
    points_ = v;
    pts_.clear();
    for (const QVariant& p : v) {
        const QVariantMap m = p.toMap();
        pts_.emplace_back(m.value(QStringLiteral("x")).toDouble(), m.value(QStringLiteral("y")).toDouble());
    }
    Q_EMIT changed();
    update();
}

void CelebrationCanvas::paint(QPainter* painter)
{
    paintFrame(*painter, elapsed_, meWon_, big_, unit_, pts_, width(), height(), false);
}

// Expresses the rays of this moment relative to the wheel's still picture. At one second with big
// off, the reach equals fullReach(), so the scale is 1. A full reach or alpha of zero gives 0
// instead of a division by zero.
QVariantMap CelebrationCanvas::rays() const
{
    const CelebrationRays r = celebrationRays(CelebrationKind{meWon_, big_}, elapsed_, unit_);
    const double full = CelebrationWheel::fullReach(meWon_, unit_);
    const double top = CelebrationWheel::fullAlpha(meWon_);
    return {{QStringLiteral("visible"), r.visible},
            {QStringLiteral("scale"), full > 0 ? r.reach / full : 0.0},
            {QStringLiteral("opacity"), top > 0 ? std::clamp(r.alpha / top, 0.0, 1.0) : 0.0},
            {QStringLiteral("rotation"), r.turn * 180 / std::numbers::pi}};
}

CelebrationWheel::CelebrationWheel(QQuickItem* parent) : TexturedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

// Takes the reach at one second as the full one. The still picture, side() and the scale in rays()
// all rest on this value, so they have to change together.
double CelebrationWheel::fullReach(bool meWon, double unit)
{
    return celebrationRays(CelebrationKind{meWon, false}, 1.0, unit).reach;
}

double CelebrationWheel::fullAlpha(bool meWon)
{
    return celebrationRays(CelebrationKind{meWon, false}, 0.0, 1.0).alpha;
}

// The extra 2 leaves a pixel on each side for smoothed ray tips: a reach of 100 gives a side of
// 202.
double CelebrationWheel::side() const
{
    return 2 * fullReach(meWon_, unit_) + 2;
}

void CelebrationWheel::setMeWon(bool v)
{
    if (v == meWon_) return;
    meWon_ = v;
    Q_EMIT changed();
    update();
}

void CelebrationWheel::setUnit(double v)
{
    if (v == unit_) return;
    unit_ = v;
    Q_EMIT changed();
    update();
}

// The key under which the picture is shared. paint() depends on these two values and the item's
// size, so anything else it comes to use has to be added here. For a unit of 60 the keys are
// "0,60" and "1,60".
QByteArray CelebrationWheel::look() const
{
    return QByteArray::number(int(meWon_)) + ',' + QByteArray::number(unit_, 'g', 6);
}

// Painted with no turn and at full alpha, since the item's own rotation and opacity add those
// later.
void CelebrationWheel::paint(QPainter& p) const
{
    // Every winner's wheel is the same picture, shared by look and size.
    paintWheel(p, QPointF(width() / 2, height() / 2), fullReach(meWon_, unit_), 0, fullAlpha(meWon_), unit_);
}

void CelebrationWheel::paintWheel(QPainter& p, QPointF c, double R, double turn, double alpha, double unit)
{
    // Keeps the division by R below and the length of the gradient away from zero.
    R = std::max(R, 1.0);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const double halfWidth = CelebrationRays{}.halfWidth;
    // The share of the ray that stays fully cream: unit 60 and R 300 give 12 / 300 = 0.04. The cap
    // at 0.99 keeps the later colour stops in order on a very short ray.
    const double inner = std::min(0.2 * unit / R, 0.99);
    for (int j = 0; j < kCelebrationRays; ++j) {
        const double th = 2 * std::numbers::pi * j / kCelebrationRays + turn;
        QPainterPath ray;
        ray.moveTo(c);
        ray.lineTo(c.x() + R * std::cos(th - halfWidth), c.y() + R * std::sin(th - halfWidth));
        ray.lineTo(c.x() + R * std::cos(th + halfWidth), c.y() + R * std::sin(th + halfWidth));
        ray.closeSubpath();
        // Along a ray this thin the wheel's radial gradient is a linear one down its middle
        // (a radial fill costs several times more to paint).
        QLinearGradient g(c, QPointF(c.x() + R * std::cos(th), c.y() + R * std::sin(th)));
        // Inside the inner radius the gradient holds its first colour.
        g.setColorAt(0, qc(Palette::cream, alpha));
        g.setColorAt(inner, qc(Palette::cream, alpha));
        // Halfway between the inner radius and the tip: with inner at 0.04 the gold sits at 0.52.
        g.setColorAt(inner + (1 - inner) / 2, qc(Palette::gold, 0.35 * alpha));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillPath(ray, g);
    }
}

void CelebrationCanvas::paintFrame(QPainter& p, double t, bool meWon, bool big, double unit,
                                   const std::vector<QPointF>& points, double w, double h, bool withRays)
{
    if (t < 0) return;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const CelebrationKind kind{meWon, big};

    // 1. Rays: one wheel of 14 thin triangles per winner, under one radial gradient. On
    // screen each wheel is a CelebrationWheel item, painted once and only turned, scaled and
    // faded each frame; painted here only when asked (one-off pictures).
    const CelebrationRays rays = celebrationRays(kind, t, unit);
    if (withRays && rays.visible && !points.empty()) {
        const double R = std::max(rays.reach, 1.0);
        // Rounded up with a spare pixel on each side: R = 100.3 gives 201 + 2 = 203.
        const int side = static_cast<int>(std::ceil(2 * R)) + 2;
        QImage wheelImage(side, side, QImage::Format_ARGB32_Premultiplied);
        wheelImage.fill(Qt::transparent);
        {
            // The block ends this painter before the image is drawn, so all its work is finished
            // by then.
            QPainter wp(&wheelImage);
            CelebrationWheel::paintWheel(wp, QPointF(side / 2.0, side / 2.0), R, rays.turn, rays.alpha, unit);
        }
        // Every winner's wheel is the same at a given time: painted once, stamped on each.
        for (const QPointF& c : points) p.drawImage(QPointF(c.x() - side / 2.0, c.y() - side / 2.0), wheelImage);
    }

    // 2. Sparks: four-pointed stars flying out of each winner, stamped from one painted star
    // of each colour (an antialiased polygon per spark costs many times more).
    if (t < 1.5) {
        // Made on first use and kept for later frames. The 1.5 second limit above is repeated in
        // setElapsed(), which skips repaints after it; change both together.
        static const QImage whiteStar = starSprite(kWhite);
        static const QImage creamStar = starSprite(Palette::cream);
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (int j = 0; j < kCelebrationSparks; ++j) {
                const auto s = celebrationSpark(t, unit, static_cast<int>(i), j, points[i].x(), points[i].y());
                if (!s || s->size <= 0) continue;
                // The star fills 62 of the sprite's 64 pixels, so the sprite is drawn slightly
                // larger than the spark: size 31 gives half = 32, and the tips land exactly 31
                // from the centre.
                const double half = s->size * kStarSide / (2 * kStarReach);
                p.setOpacity(s->opacity);
                p.drawImage(QRectF(s->x - half, s->y - half, 2 * half, 2 * half), s->white ? whiteStar : creamStar);
            }
        }
        p.restore();
    }

    // 3. Confetti, only for the viewer's own win.
    const int count = kind.confettiCount();
    for (int n = 0; n < count; ++n) {
        const auto c = celebrationConfetti(kind, t, unit, w, h, n);
        if (!c) continue;
        p.save();
        p.translate(c->x, c->y);
        p.rotate(c->angle * 180 / std::numbers::pi);
        p.setOpacity(c->opacity);
        // Centred on the origin, so the piece turns about its own middle. The least height of half
        // a pixel keeps a very flat piece from vanishing.
        const QRectF r(-c->width / 2, -c->height / 2, c->width, std::max(c->height, 0.5));
        if (c->shape == 0) {
            QLinearGradient g(QPointF(0, 0), QPointF(c->width, c->width));
            g.setColorAt(0, qc(Palette::cream));
            g.setColorAt(1, qc(Palette::apricot));
            p.setBrush(g);
            p.drawEllipse(r);
        } else {
            p.setBrush(qc(c->shape == 1 ? Palette::cardRed : Palette::cream));
            p.drawRoundedRect(r, 1.5, 1.5);
        }
        p.restore();
    }
}

CountingNumber::CountingNumber(QObject* parent) : QObject(parent)
{
    // Started before anything can call now(), since an elapsed timer that was never started gives
    // no meaningful time.
    clock_.start();
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Stopped before the signal, because counting() reads the timer: the last signal then
        // reports the final number and counting as false together.
        if (!counter_.counting(now())) timer_.stop();
        Q_EMIT shownChanged();
    });
}

TimePoint CountingNumber::now() const
{
    return std::chrono::duration_cast<TimePoint>(std::chrono::nanoseconds(clock_.nsecsElapsed()));
}

qint64 CountingNumber::shown() const
{
    return counter_.valueAt(now());
}

QString CountingNumber::text() const
{
    return QString::fromStdString(groupedNumber(shown()));
}

void CountingNumber::setValue(qint64 v)
{
    if (!initialised_) {
        // The first value shows at once: no count on first appearance.
        initialised_ = true;
        counter_ = CountingValue(v);
        // The fresh counter above knows nothing of the flag, so it is passed on again.
        counter_.setAnimate(animate_);
    } else if (v != counter_.value()) {
        counter_.set(v, animate_, now());
        // If the change does not start a count, the new number shows at once and no ticks are
        // needed.
        if (counter_.counting(now())) timer_.start();
        else timer_.stop();
    } else {
        return;
    }
    Q_EMIT valueChanged();
    Q_EMIT shownChanged();
}

// Leaves the timer alone: if this ends a running count, the next tick notices and stops it.
void CountingNumber::setAnimate(bool on)
{
    if (on == animate_) return;
    animate_ = on;
    counter_.setAnimate(on);
    Q_EMIT valueChanged();
    Q_EMIT shownChanged();
}

QVariantList TableKit::emotes() const
{
    QVariantList out;
    for (const Emote& e : Emote::all()) {
        out.push_back(QVariantMap{{QStringLiteral("code"), static_cast<qint64>(e.code)},
                                  {QStringLiteral("text"), QString::fromStdString(Emote::text(e.code))},
                                  {QStringLiteral("phrase"), e.isPhrase}});
    }
    return out;
}

} // namespace parlorix
