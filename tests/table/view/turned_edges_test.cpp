#include "../../ui/view/kit_screen.hpp"

#include <gtest/gtest.h>

using namespace parlorix::testing;

// The "ALL IN" stamp lands turned; its letters, hard shadow and glow stay as smooth as the
// same stamp lying flat, on either renderer.
TEST(TurnedItems, TheAllInStampIsSmooth)
{
    KitScreen screen;
    ASSERT_TRUE(screen.show(QStringLiteral(R"(import Parlorix.Table
Rectangle { color: "#00ff00"
        AllInStamp { objectName: "flat"; x: 110; y: 50 }
        AllInStamp { objectName: "turned"; x: 110; y: 150 }
    })"),
                            220, 200))
        << screen.errors().toStdString();
    screen.wait(600); // the stamp has landed
    const auto text = [&](const char* stamp) {
        return screen.findItem(QString::fromLatin1(stamp))->findChild<QQuickItem*>(QStringLiteral("stampText"));
    };
    QQuickItem* flat = text("flat");
    QQuickItem* turned = text("turned");
    ASSERT_TRUE(flat && turned);
    ASSERT_NE(turned->rotation(), 0);
    flat->setRotation(0);
    screen.wait(50);
    const QImage picture = screen.grab();
    screen.savePng("table-allin-stamp-turned");
    EXPECT_LE(turnedDifference(picture, turned, picture, flat), 0.01);
}
