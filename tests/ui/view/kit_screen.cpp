/*
 * Loads short pieces of QML as a scene and gives tests the means to work on it and judge it. A
 * body gets its imports and is loaded first; then clicks and keys are sent to its window as events
 * that are handled before the call returns. Results are read in two ways: texts from the live item
 * tree, and pixels from pictures, by counting or by comparing a turned item with a flat one.
 */
#include "kit_screen.hpp"

#include "support/screen_paths.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Links the statically built QML module in, as nothing else here refers to it. The macro has to
// stand outside any namespace.
Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)

namespace parlorix::testing {

KitScreen::KitScreen()
{
    engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
}

bool KitScreen::show(const QString& body, int width, int height, const QVariantMap& properties)
{
    const QString qml = QStringLiteral("import QtQuick\nimport QtQuick.Layouts\nimport Parlorix.Ui\n") + body;
    return loadText(qml.toUtf8(), properties, width, height);
}

void click(QQuickWindow* window, QQuickItem* item, QPointF at)
{
    if (!window || !item) return;
    // A negative x means the middle of the item: 60 by 40 gives (30, 20). Other points are in the
    // item's own coordinates.
    const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
    const QPointF scene = item->mapToScene(local);
    QMouseEvent press(QEvent::MouseButtonPress, scene, scene, window->mapToGlobal(scene.toPoint()), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    // No button is held any more once the left one is released, hence NoButton for the held
    // buttons.
    QMouseEvent release(QEvent::MouseButtonRelease, scene, scene, window->mapToGlobal(scene.toPoint()),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

void pressKey(QQuickWindow* window, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

QStringList visibleTexts(QQuickItem* item)
{
    QStringList out;
    // Opacity isn't inherited as a value, so the test is made at each level and a hidden or fully
    // transparent item takes its whole subtree out.
    if (!item || !item->isVisible() || item->opacity() <= 0) return out;
    const QVariant text = item->property("text");
    const QByteArray cls = item->metaObject()->className();
    // Plain texts, and the kit's composite texts (drawn gradient text, equal-width digits),
    // which carry their whole text and a pixelSize: those count once, not per piece.
    const bool composite = item->property("pixelSize").isValid() && text.isValid();
    if (composite) {
        if (!text.toString().isEmpty()) out.append(text.toString());
        return out;
    }
    if (text.isValid() && cls.startsWith("QQuickText") && !text.toString().isEmpty()) {
        out.append(text.toString());
    }
    for (QQuickItem* child : item->childItems()) out.append(visibleTexts(child));
    return out;
}

int paintedPixels(const QImage& image)
{
    if (image.isNull()) return 0;
    const QRgb bg = image.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != bg) ++n;
        }
    }
    return n;
}

namespace {

// The picture's colour at a point between pixel centres, mixed from the four round it.
QRgb sampled(const QImage& picture, QPointF at)
{
    // Pixel centres lie at half coordinates: (10.5, 4.5) becomes (10, 4) and gives exactly that
    // pixel.
    const double fx = at.x() - 0.5, fy = at.y() - 0.5;
    // Stopping at width - 2 keeps x0 + 1 inside, so the picture must be at least 2 by 2. Points
    // past an edge take the edge colour.
    const int x0 = std::clamp(int(std::floor(fx)), 0, picture.width() - 2);
    const int y0 = std::clamp(int(std::floor(fy)), 0, picture.height() - 2);
    const double tx = std::clamp(fx - x0, 0.0, 1.0), ty = std::clamp(fy - y0, 0.0, 1.0);
    const QRgb a = picture.pixel(x0, y0), b = picture.pixel(x0 + 1, y0);
    const QRgb c = picture.pixel(x0, y0 + 1), d = picture.pixel(x0 + 1, y0 + 1);
    const auto mix = [&](int (*channel)(QRgb)) {
        const double top = channel(a) * (1 - tx) + channel(b) * tx;
        const double bottom = channel(c) * (1 - tx) + channel(d) * tx;
        return int(std::lround(top * (1 - ty) + bottom * ty));
    };
    return qRgba(mix(qRed), mix(qGreen), mix(qBlue), mix(qAlpha));
}

} // namespace

double turnedDifference(const QImage& turned, const QQuickItem* turnedItem, const QImage& flat,
                        const QQuickItem* flatItem, int tolerance)
{
    const double margin = 3;
    const QRectF frame(-margin, -margin, turnedItem->width() + 2 * margin, turnedItem->height() + 2 * margin);
    const QRect box = turnedItem->mapRectToScene(frame).toAlignedRect().intersected(turned.rect());
    int pixels = 0, differing = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QPointF local = turnedItem->mapFromScene(QPointF(x + 0.5, y + 0.5));
            // The upright box round a turned item has corners that lie outside it; those pixels
            // don't count.
            if (!frame.contains(local)) continue;
            const QRgb want = sampled(flat, flatItem->mapToScene(local));
            ++pixels;
            if (channelDistance(turned.pixel(x, y), want) > tolerance) ++differing;
        }
    }
    // With no pixel to compare, the result is 1, a full difference, so an item outside the picture
    // can't pass as a match.
    return pixels > 0 ? double(differing) / pixels : 1;
}

} // namespace parlorix::testing
