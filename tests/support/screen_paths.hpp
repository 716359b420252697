#pragma once

#include <QImage>
#include <QString>

#include <filesystem>
#include <string>

namespace parlorix::testing {

// The two ways a screen test draws. The software renderer needs no GPU and is the cheaper;
// the OpenGL renderer is what a Linux desktop draws with, here on Mesa's software OpenGL in a
// private X server the test starts itself. PARLORIX_SCREEN_RENDERER=opengl picks it.
enum class ScreenRenderer { software, opengl };
ScreenRenderer screenRenderer();

// Starts an X server of this process's own (Xvfb on a free display, stopped when the process
// ends) and points DISPLAY at it. Returns an explanation when it could not.
std::string startPrivateDisplay();

// The largest difference of one channel (red, green, blue, alpha) of two colours, 0 … 255.
int channelDistance(QRgb a, QRgb b);

// How far two pictures of one screen lie apart: the share of pixels whose colour differs by
// more than the anti-aliasing of an edge or a glyph can explain, from every colour within a
// pixel of the same place in the other picture (the renderers place glyphs and edges up to a
// pixel apart).
struct PictureDifference {
    bool sameSize = true;
    double differingShare = 0; // 0 … 1
    int worstChannel = 0;      // the largest such difference of one colour channel, 0 … 255
    QImage map;                // the differing pixels in red over a faded copy of the first
};
PictureDifference comparePictures(const QImage& a, const QImage& b, int channelTolerance = 40);

// The same screen is drawn alike by both renderers when at most this share of its pixels
// differ beyond the tolerance (text and curved edges are smoothed a little differently).
constexpr double kRendererTolerance = 0.002;

// On the OpenGL path: the picture of the running test's screen `name`, as the software
// renderer draws it. The first call runs the current test once more in a child process on
// the software renderer; its pictures are kept in a private folder. A null image when the
// child drew no picture of that name (errors() then says why).
QImage softwareTwin(const std::string& name, std::string* why);

} // namespace parlorix::testing
