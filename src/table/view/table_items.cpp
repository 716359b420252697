#include "table/view/table_items.hpp"

#include "table/celebration_noise.hpp"
#include "table/table_texts.hpp"
#include "ui/palette.hpp"

#include <QLinearGradient>
#include <QLocale>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace parlorix {

namespace {

QColor qc(const Color& c, double opacity = 1)
{
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                            static_cast<float>(std::clamp(c.a * opacity, 0.0, 1.0)));
}

} // namespace

CelebrationCanvas::CelebrationCanvas(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CelebrationCanvas::setElapsed(double t)
{
    if (t == elapsed_) return;
    elapsed_ = t;
    Q_EMIT changed();
    update();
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
    paintFrame(*painter, elapsed_, meWon_, big_, unit_, pts_, width(), height());
}

void CelebrationCanvas::paintFrame(QPainter& p, double t, bool meWon, bool big, double unit,
                                   const std::vector<QPointF>& points, double w, double h)
{
    if (t < 0) return;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const CelebrationKind kind{meWon, big};

    // 1. Rays: one wheel of 14 thin triangles per winner, under one radial gradient.
    const CelebrationRays rays = celebrationRays(kind, t, unit);
    if (rays.visible) {
        for (const QPointF& c : points) {
            QPainterPath wheel;
            for (int j = 0; j < kCelebrationRays; ++j) {
                const double th = 2 * std::numbers::pi * j / kCelebrationRays + rays.turn;
                wheel.moveTo(c);
                wheel.lineTo(c.x() + rays.reach * std::cos(th - rays.halfWidth),
                             c.y() + rays.reach * std::sin(th - rays.halfWidth));
                wheel.lineTo(c.x() + rays.reach * std::cos(th + rays.halfWidth),
                             c.y() + rays.reach * std::sin(th + rays.halfWidth));
                wheel.closeSubpath();
            }
            QRadialGradient g(c, std::max(rays.reach, 1.0));
            const double inner = std::min(0.2 * unit / std::max(rays.reach, 1.0), 0.99);
            // Inside the inner radius the gradient holds its first colour.
            g.setColorAt(0, qc(Palette::cream, rays.alpha));
            g.setColorAt(inner, qc(Palette::cream, rays.alpha));
            g.setColorAt(inner + (1 - inner) / 2, qc(Palette::gold, 0.35 * rays.alpha));
            g.setColorAt(1, QColor(0, 0, 0, 0));
            p.fillPath(wheel, g);
        }
    }

    // 2. Sparks: four-pointed stars flying out of each winner.
    if (t < 1.5) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (int j = 0; j < kCelebrationSparks; ++j) {
                const auto s = celebrationSpark(t, unit, static_cast<int>(i), j, points[i].x(), points[i].y());
                if (!s) continue;
                const double z = s->size, d = 0.28 * s->size;
                const QPointF star[8] = {{s->x + z, s->y}, {s->x + d, s->y + d}, {s->x, s->y + z},
                                         {s->x - d, s->y + d}, {s->x - z, s->y}, {s->x - d, s->y - d},
                                         {s->x, s->y - z}, {s->x + d, s->y - d}};
                p.setBrush(s->white ? qc(kWhite, s->opacity) : qc(Palette::cream, s->opacity));
                p.drawPolygon(star, 8);
            }
        }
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
    clock_.start();
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, [this] {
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
    return QLocale().toString(shown());
}

void CountingNumber::setValue(qint64 v)
{
    if (!initialised_) {
        // The first value shows at once: no count on first appearance.
        initialised_ = true;
        counter_ = CountingValue(v);
        counter_.setAnimate(animate_);
    } else if (v != counter_.value()) {
        counter_.set(v, animate_, now());
        if (counter_.counting(now())) timer_.start();
        else timer_.stop();
    } else {
        return;
    }
    Q_EMIT valueChanged();
    Q_EMIT shownChanged();
}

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
