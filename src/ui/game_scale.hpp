#pragma once

namespace parlorix {

// Casual games are laid out on a 440 × 780-point canvas and magnified to fill the window:
// never shrunk below their natural size, never magnified more than 2.4 times.
inline constexpr double kGameCanvasWidth = 440;
inline constexpr double kGameCanvasHeight = 780;

double gameScale(double width, double height);

// The width a game gets on an unscaled canvas: at most maxWidth, centred.
double gameContentWidth(double canvasWidth, double maxWidth);

} // namespace parlorix
