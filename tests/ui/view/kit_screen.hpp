#pragma once

#include "support/screen_test.hpp"

#include <QImage>
#include <QString>
#include <QStringList>

namespace parlorix::testing {

// A screen test with the kit's module importable: loads a snippet of QML that uses the kit's
// components (wrapped in "import QtQuick; import Parlorix.Ui").
class KitScreen : public ScreenTest {
public:
    KitScreen();
    bool show(const QString& body, int width, int height, const QVariantMap& properties = {});
};

// A left click at the centre of an item (or at a point of it), through the window.
void click(QQuickWindow* window, QQuickItem* item, QPointF at = QPointF(-1, -1));
void pressKey(QQuickWindow* window, int key);

// Every visible text of the item tree below item (Text items and GradientText), in order.
QStringList visibleTexts(QQuickItem* item);
// Pixels that differ from the background colour at (0, 0).
int paintedPixels(const QImage& image);

// How a turned item differs from a smooth turn of its flat picture: the share of the pixels
// of its frame and the few pixels round it (shadows, edges) whose colour lies more than
// `tolerance` in one channel from the flat item's picture sampled between pixels at the same
// place of the item. Stair-step edges and unfiltered art differ along every edge.
double turnedDifference(const QImage& turned, const QQuickItem* turnedItem, const QImage& flat,
                        const QQuickItem* flatItem, int tolerance = 40);

} // namespace parlorix::testing
