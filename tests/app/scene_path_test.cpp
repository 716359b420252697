/*
 * Checks, on plain strings and without opening a window, whether a renderer name means that OpenGL
 * runs on the processor, and which scene path follows from that name and two environment settings.
 */
#include "platform/scene_path.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

TEST(ScenePath, RasterisersOnTheProcessorAreKnownByName)
{
    struct Case {
        const char* renderer;
        bool software;
    };
    // The first AMD name contains LLVM just as llvmpipe's does, so a match on LLVM alone would
    // take a real card for the processor.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Mesa Intel(R) UHD Graphics)", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSoftwareRasteriser(QString::fromLatin1(c.renderer)), c.software) << c.renderer;
    }
}

TEST(ScenePath, TheSoftwareSceneGraphDrawsOnlyWhereOpenGLRunsOnTheProcessorOrIsMissing)
{
    const QString pipe = QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)");
    const QString card = QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)");
    EXPECT_EQ(chooseScenePath({}, {}, pipe), ScenePath::Software);
    // An empty renderer name stands for OpenGL being missing.
    EXPECT_EQ(chooseScenePath({}, {}, QString()), ScenePath::Software);
    EXPECT_EQ(chooseScenePath({}, {}, card), ScenePath::Default);
    // What the environment asks for is kept, whatever draws.
    EXPECT_EQ(chooseScenePath(QStringLiteral("rhi"), {}, pipe), ScenePath::Default);
    EXPECT_EQ(chooseScenePath({}, QStringLiteral("opengl"), pipe), ScenePath::Default);
    // Default means the environment's own setting is left alone, so even a request for software
    // returns it.
    EXPECT_EQ(chooseScenePath(QStringLiteral("software"), {}, card), ScenePath::Default);
}
