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

TEST(KitRenderer, TurnedCardsHaveSmoothEdgesAndArt)
{
    KitScreen screen;
    // Cards turned as a seat fans its hole cards (3.5°), as the style sheet shows them (8°)
    // and as a dealt card turns in flight (-20°), each beside the same card lying flat.
    ASSERT_TRUE(screen.show(QStringLiteral(R"(Rectangle { color: "#00ff00"
        CardView { objectName: "flatBack"; x: 20; y: 20; cardWidth: 90; faceDown: true }
        CardView { objectName: "flatFace"; x: 140; y: 20; cardWidth: 90; card: ({rank: 12, suit: 2}) }
        CardView { objectName: "flatSmall"; x: 260; y: 20; cardWidth: 50; faceDown: true }
        CardView { objectName: "back3.5"; x: 20; y: 170; cardWidth: 90; faceDown: true; rotation: 3.5 }
        CardView { objectName: "back8"; x: 140; y: 170; cardWidth: 90; faceDown: true; rotation: 8 }
        CardView { objectName: "face8"; x: 260; y: 170; cardWidth: 90; card: ({rank: 12, suit: 2}); rotation: 8 }
        CardView { objectName: "small-20"; x: 30; y: 330; cardWidth: 50; faceDown: true; rotation: -20 }
        CardView { objectName: "small45"; x: 140; y: 330; cardWidth: 50; faceDown: true; rotation: 45 }
    })"),
                            380, 420))
        << screen.errors().toStdString();
    screen.wait(100);
    const QImage picture = screen.grab();
    screen.savePng("kit-cards-turned");
    struct Case {
        const char* turned;
        const char* flat;
        double most; // the largest share of pixels that may differ
    };
    // A card back cut in stair steps or drawn unfiltered differs along every edge of its art
    // (3 to 6 % of its pixels); a smooth one differs nowhere. A face's glyphs are drawn turned
    // rather than as a picture, and differ a little anyway.
    for (const Case& c : {Case{"back3.5", "flatBack", 0.005}, Case{"back8", "flatBack", 0.005},
                          Case{"small-20", "flatSmall", 0.005}, Case{"small45", "flatSmall", 0.005},
                          Case{"face8", "flatFace", 0.04}}) {
        QQuickItem* turned = screen.findItem(QString::fromLatin1(c.turned));
        QQuickItem* flat = screen.findItem(QString::fromLatin1(c.flat));
        ASSERT_TRUE(turned && flat) << c.turned;
        EXPECT_LE(turnedDifference(picture, turned, picture, flat), c.most) << c.turned;
    }
}
