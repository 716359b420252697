// What the kit draws must not depend on the renderer: these run on the software renderer in
// the ordinary pass and again on OpenGL (the ".opengl" tests), where gradient-filled path
// shapes once drew nothing at all.
#include "kit_screen.hpp"

#include "support/screen_paths.hpp"

#include <gtest/gtest.h>

using namespace parlorix::testing;

TEST(KitRenderer, AFaceUpCardOverACardBackIsOpaque)
{
    KitScreen screen;
    // A face-up card dealt straight onto a face-down one, at a small and a large size, as
    // the solitaires stack them.
    ASSERT_TRUE(screen.show(QStringLiteral(R"(Rectangle { color: "#3a2a5a"
        CardView { x: 20; y: 20; cardWidth: 60; faceDown: true }
        CardView { objectName: "small"; x: 20; y: 30; cardWidth: 60; card: ({rank: 4, suit: 0}) }
        CardView { x: 120; y: 20; cardWidth: 140; faceDown: true }
        CardView { objectName: "large"; x: 120; y: 40; cardWidth: 140; card: ({rank: 9, suit: 3}) }
    })"),
                            300, 260))
        << screen.errors().toStdString();
    screen.wait(100);
    const QImage picture = screen.grab();
    // The face runs diagonally from cream to a warm grey: its middle is halfway between.
    const QRgb face = qRgb(246, 244, 236);
    for (const char* name : {"small", "large"}) {
        QQuickItem* card = screen.findItem(QString::fromLatin1(name));
        ASSERT_NE(card, nullptr) << name;
        // The middle of the face, moved up and right clear of the corner index and the big
        // suit sign (on the diagonal gradient it has the middle's colour).
        const QPoint at = card->mapToScene(QPointF(card->width() * 0.7, card->height() * 0.35)).toPoint();
        const QRgb seen = picture.pixel(at);
        EXPECT_LE(channelDistance(seen, face), 10)
            << name << " card at " << at.x() << "," << at.y() << " shows " << QColor(seen).name().toStdString()
            << " instead of its face colour";
    }
    screen.savePng("kit-card-over-back");
}
