#include "../../ui/view/kit_screen.hpp"

#include <gtest/gtest.h>

using namespace parlorix::testing;

// The table's turned pictures look as smooth as the same pictures lying flat, on either
// renderer: the "ALL IN" stamp lands turned, and a winner's wheel of rays turns as it grows.
TEST(TurnedItems, TheAllInStampAndTheCelebrationRaysAreSmooth)
{
    KitScreen screen;
    ASSERT_TRUE(screen.show(QStringLiteral(R"(import Parlorix.Table
Rectangle { color: "#00ff00"
        AllInStamp { objectName: "flatStamp"; x: 110; y: 50 }
        AllInStamp { objectName: "turnedStamp"; x: 110; y: 150 }
        CelebrationWheel { objectName: "flatWheel"; x: 230; y: 10; meWon: true; unit: 30; width: side; height: side }
        CelebrationWheel { objectName: "turnedWheel"; x: 230; y: 220; meWon: true; unit: 30; width: side; height: side
                           rotation: 13 }
    })"),
                            450, 430))
        << screen.errors().toStdString();
    screen.wait(600); // the stamps have landed
    const auto stampText = [&](const char* stamp) {
        return screen.findItem(QString::fromLatin1(stamp))->findChild<QQuickItem*>(QStringLiteral("stampText"));
    };
    QQuickItem* flatStamp = stampText("flatStamp");
    QQuickItem* turnedStamp = stampText("turnedStamp");
    ASSERT_TRUE(flatStamp && turnedStamp);
    ASSERT_NE(turnedStamp->rotation(), 0);
    flatStamp->setRotation(0);
    screen.wait(50);
    const QImage picture = screen.grab();
    screen.savePng("table-turned-stamp-and-rays");
    EXPECT_LE(turnedDifference(picture, turnedStamp, picture, flatStamp), 0.01);
    // The rays are faint: unfiltered, their edges differ by a few levels all along.
    EXPECT_LE(turnedDifference(picture, screen.findItem(QStringLiteral("turnedWheel")), picture,
                               screen.findItem(QStringLiteral("flatWheel")), 8),
              0.005);
}
