/*
 * Chooses between Qt Quick's default drawing and its software scene graph. applyScenePath reads
 * two environment variables, probes OpenGL through a temporary context when both are empty, and
 * lets chooseScenePath decide from the strings alone. The outcome is a process-wide setting,
 * needed before the first window exists.
 */
#include "platform/scene_path.hpp"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <array>

namespace parlorix {

bool isSoftwareRasteriser(QStringView glRenderer)
{
    // Mesa's llvmpipe, softpipe and classic swrast ("Software Rasterizer"), and Google's
    // SwiftShader: the rasterisers that run on the processor.
    static constexpr std::array<QStringView, 4> names{u"llvmpipe", u"softpipe", u"software rasterizer",
                                                       u"swiftshader"};
    for (QStringView n : names) {
        if (glRenderer.contains(n, Qt::CaseInsensitive)) return true;
    }
    return false;
}

ScenePath chooseScenePath(const QString& quickBackendEnv, const QString& rhiBackendEnv,
                          const QString& glRenderer)
{
    // This test must come first: with a variable set, applyScenePath skips the probe and passes an
    // empty renderer, which the next line would turn into Software.
    if (!quickBackendEnv.isEmpty() || !rhiBackendEnv.isEmpty()) return ScenePath::Default;
    if (glRenderer.isEmpty() || isSoftwareRasteriser(glRenderer)) return ScenePath::Software;
    return ScenePath::Default;
}

QString defaultGlRenderer()
{
    QOpenGLContext context;
    if (!context.create()) return {};
    // glGetString needs a current context, and a context needs a surface to become current; an
    // offscreen one avoids showing a window.
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

void applyScenePath()
{
    const QString quick = qEnvironmentVariable("QT_QUICK_BACKEND");
    const QString rhi = qEnvironmentVariable("QSG_RHI_BACKEND");
    // Asking OpenGL for its renderer only when the answer can change the choice.
    const QString renderer = quick.isEmpty() && rhi.isEmpty() ? defaultGlRenderer() : QString();
    if (chooseScenePath(quick, rhi, renderer) == ScenePath::Software) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
}

} // namespace parlorix
