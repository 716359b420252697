#include "kit_screen.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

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
    const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
    const QPointF scene = item->mapToScene(local);
    QMouseEvent press(QEvent::MouseButtonPress, scene, scene, window->mapToGlobal(scene.toPoint()), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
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

} // namespace parlorix::testing
