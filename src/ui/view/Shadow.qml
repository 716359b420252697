import QtQuick
import Parlorix.Ui

// The blurred shadow or glow of a sibling item's frame: place it before the item it lights.
SoftShadow {
    id: root
    property Item target
    property real dx: 0
    property real dy: 0
    spread: Math.ceil(blur * 1.5) + 2
    x: target ? target.x + dx - spread : 0
    y: target ? target.y + dy - spread : 0
    width: target ? target.width + 2 * spread : 0
    height: target ? target.height + 2 * spread : 0
    visible: target ? target.visible : false
}
