#pragma once

#include <QString>
#include <QStringView>

namespace parlorix {

// How the window's scene is drawn. On a real graphics card the default path (OpenGL) redraws the
// whole window each frame at no cost worth counting. Where OpenGL itself is drawn by the processor
// (Mesa's llvmpipe on a machine or virtual machine without a usable card, remote desktops), every
// such frame fills every pixel of the window on the processor: a breathing dealer or a turn ring
// then costs a large share of a core. Qt Quick's software scene graph redraws only the part of the
// window that changed, which there is many times cheaper and draws the same picture.
// Default leaves the choice to Qt (OpenGL, or the scene graph the environment names).
enum class ScenePath { Default, Software };

// True for the names OpenGL gives for a renderer that runs on the processor.
bool isSoftwareRasteriser(QStringView glRenderer);

// The choice, from what the environment asks for and what OpenGL reports. A scene graph chosen
// in the environment (QT_QUICK_BACKEND, QSG_RHI_BACKEND) is always kept; with no OpenGL at all
// (an empty renderer name) the software scene graph still draws.
ScenePath chooseScenePath(const QString& quickBackendEnv, const QString& rhiBackendEnv,
                          const QString& glRenderer);

// The renderer name of the default OpenGL context, or empty when none can be made. Needs the
// application object.
QString defaultGlRenderer();

// Chooses the path for this process before its first window is made.
void applyScenePath();

} // namespace parlorix
