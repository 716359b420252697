/*
 * Paints a window's background straight onto the caller's QPainter. The layers go down from back
 * to front, so the glows blend over the gradient and the confetti lies on top of both. The
 * confetti can also be painted alone, and it puts the painter's state back when it is done.
 * Nothing is kept between calls but a fixed colour table.
 */
#include "ui/view/backdrop_painter.hpp"

#include "core/localizer.hpp"
#include "ui/confetti.hpp"
#include "ui/palette.hpp"
#include "ui/view/ui_kit.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

#include <array>

namespace parlorix {

namespace {

void glow(QPainter& p, QSizeF size, QPointF unitCentre, const Color& color, double radius)
{
    const QPointF centre(unitCentre.x() * size.width(), unitCentre.y() * size.height());
    QRadialGradient g(centre, radius);
    g.setColorAt(0, UiKit::toQColor(color));
    QColor clear = UiKit::toQColor(color);
    clear.setAlphaF(0);
    // A gradient carries its last colour on past the radius, so this stop must be fully
    // transparent or the fill below would tint the rest of the window.
    g.setColorAt(1, clear);
    p.fillRect(QRectF(QPointF(0, 0), size), g);
}

} // namespace

void paintBackdrop(QPainter& painter, QSizeF size, const QColor& top, const QColor& bottom)
{
    QLinearGradient base(0, 0, 0, size.height());
    base.setColorAt(0, top);
    base.setColorAt(1, bottom);
    painter.fillRect(QRectF(QPointF(0, 0), size), base);
    glow(painter, size, {0.85, 0.05}, Palette::pink.at(0.45), 420);
    glow(painter, size, {0.05, 0.95}, Palette::mint.at(0.3), 460);
    glow(painter, size, {0.5, 0.0}, Palette::gold.at(0.22), 320);
    paintConfetti(painter, size, 0.24);
}

void paintConfetti(QPainter& painter, QSizeF size, double opacity)
{
    static const std::array<Color, 6> colors{Palette::peach, Palette::mint, Palette::gold, Palette::lavender,
                                             kWhite, Palette::pink};
    const QString symbols[3] = {QString::fromStdString(tr("\u2605")), QString::fromStdString(tr("\u2665")),
                                QString::fromStdString(tr("\u2726"))};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QFont font = painter.font();
    for (const ConfettiPiece& piece : confettiPieces(size.width(), size.height())) {
        // The index isn't checked here: colorIndex must lie in 0 to 5.
        const QColor color = UiKit::toQColor(colors[static_cast<std::size_t>(piece.colorIndex)].at(opacity));
        // Kinds 0 and 1 are dots with size as their diameter; kinds 2 to 4 pick symbols[0] to
        // symbols[2], and a higher kind would read past the array.
        if (piece.kind <= 1) {
            painter.setBrush(color);
            painter.drawEllipse(QPointF(piece.x, piece.y), piece.size / 2, piece.size / 2);
            continue;
        }
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(piece.fontSize()))));
        painter.setFont(font);
        painter.setPen(color);
        const QString& text = symbols[piece.kind - 2];
        const QFontMetricsF metrics(font);
        const QRectF box = metrics.boundingRect(text);
        // Centre the glyph's ink box on the piece's centre.
        painter.drawText(QPointF(piece.x - box.center().x(), piece.y - box.center().y()), text);
        // Text needs a pen, but a dot drawn after it would get an outline from that pen.
        painter.setPen(Qt::NoPen);
    }
    painter.restore();
}

} // namespace parlorix
