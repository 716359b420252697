#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

namespace parlorix {

// The full-window background: a vertical gradient, three soft glows whose radii stay in
// points whatever the window's size, and the confetti at 0.24.
void paintBackdrop(QPainter& painter, QSizeF size, const QColor& top, const QColor& bottom);

// The confetti scatter for a canvas of this size, every piece at the given opacity.
void paintConfetti(QPainter& painter, QSizeF size, double opacity);

} // namespace parlorix
