import QtQuick
import Parlorix.Ui
import Parlorix.Game2048

// The 2048 board in the space it is given: the empty cells, every tile as a card (ghosts of
// merged tiles beneath), the hint arrow, and the drag that moves the board. Tiles keep their
// delegates by id, so a move slides them with the session's animation.
Item {
    id: root
    property Game2048Model game
    readonly property var st: game ? game.state : ({})
    readonly property int n: st.size === undefined ? 4 : st.size
    readonly property real spacing: 6
    readonly property real o: (n + 1) * spacing
    readonly property real cw: Math.max(20, Math.min((width - o) / n, (height - o) / (1.4 * n)))
    readonly property real ch: 1.4 * cw
    readonly property real boardW: n * cw + o
    readonly property real boardH: n * ch + o
    readonly property var anim: st.animation === undefined ? ({ curve: "none", duration: 0 }) : st.animation
    // Milliseconds of the change being drawn; 0 draws it at once.
    readonly property int animMs: animationsEnabled && anim.curve !== "none" ? Math.round(1000 * anim.duration) : 0
    property bool animationsEnabled: true

    objectName: "game2048Board"

    function cellX(c) { return spacing + c * (cw + spacing) }
    function cellY(r) { return spacing + r * (ch + spacing) }

    function sync(model, list) {
        const want = {}
        for (let i = 0; i < list.length; ++i) want[list[i].id] = list[i]
        for (let i = model.count - 1; i >= 0; --i) {
            if (want[model.get(i).tid] === undefined) model.remove(i)
        }
        const have = {}
        for (let i = 0; i < model.count; ++i) have[model.get(i).tid] = i
        for (let i = 0; i < list.length; ++i) {
            const t = list[i]
            const fields = { value: t.value, row: t.row, col: t.col, popping: t.popping }
            if (have[t.id] !== undefined) {
                model.set(have[t.id], fields)
            } else {
                fields.tid = t.id
                model.append(fields)
            }
        }
    }
    onStChanged: {
        if (st.tiles === undefined) return
        sync(tileModel, st.tiles)
        sync(ghostModel, st.ghosts)
    }
    Component.onCompleted: if (st.tiles !== undefined) { sync(tileModel, st.tiles); sync(ghostModel, st.ghosts) }

    ListModel { id: tileModel }
    ListModel { id: ghostModel }

    MouseArea {
        // Drags are taken anywhere in the board's space, not only on the board.
        objectName: "boardDrag"
        anchors.fill: parent
        property point start
        onPressed: (m) => start = Qt.point(m.x, m.y)
        onReleased: (m) => { if (root.game) root.game.drag(m.x - start.x, m.y - start.y) }
    }

    Item {
        id: board
        objectName: "boardFrame"
        width: root.boardW
        height: root.boardH
        anchors.centerIn: parent

        CandyShape {
            anchors.fill: parent
            radius: 0.16 * root.cw
            color: Qt.rgba(0, 0, 0, 0.22)
        }
        CandyShape {
            anchors.fill: parent
            radius: 0.16 * root.cw
            ring: 1.2
            color: Qt.rgba(1, 1, 1, 0.18)
        }
        Repeater {
            model: root.n * root.n
            delegate: Item {
                required property int index
                x: root.cellX(index % root.n)
                y: root.cellY(Math.floor(index / root.n))
                width: root.cw
                height: root.ch
                CandyShape {
                    anchors.fill: parent
                    radius: 0.11 * root.cw
                    color: Qt.rgba(0, 0, 0, 0.14)
                }
                CandyShape {
                    anchors.fill: parent
                    radius: 0.11 * root.cw
                    ring: 1
                    color: Qt.rgba(1, 1, 1, 0.14)
                }
            }
        }

        Repeater {
            model: ghostModel
            delegate: TileItem {
                ghost: true
                tid: model.tid
                value: model.value
                row: model.row
                col: model.col
                popping: false
            }
        }
        Repeater {
            model: tileModel
            delegate: TileItem {
                tid: model.tid
                value: model.value
                row: model.row
                col: model.col
                popping: model.popping
            }
        }

        // The hint arrow, at the middle of the edge the tiles would move to.
        Item {
            id: arrow
            objectName: "hintArrow"
            readonly property string dir: root.st.hint === undefined ? "" : root.st.hint
            property string shownDir: ""
            onDirChanged: if (dir.length > 0) shownDir = dir
            width: 54
            height: 54
            z: 100
            x: (shownDir === "left" ? 30 : shownDir === "right" ? board.width - 30 : board.width / 2) - 27
            y: (shownDir === "up" ? 30 : shownDir === "down" ? board.height - 30 : board.height / 2) - 27
            opacity: dir.length > 0 ? 1 : 0
            scale: dir.length > 0 ? 1 : 0.01
            visible: opacity > 0
            Behavior on opacity { enabled: root.animMs > 0; NumberAnimation { duration: root.animMs } }
            Behavior on scale { enabled: root.animMs > 0; NumberAnimation { duration: root.animMs } }
            Shadow {
                target: disc
                color: Qt.rgba(1, 0.89, 0.48, 0.8)
                blur: 10
                cornerRadius: 27
            }
            CandyShape {
                id: disc
                anchors.fill: parent
                ellipse: true
                stops: [Qt.rgba(1, 0.96, 0.75, 1), Qt.rgba(1, 0.89, 0.48, 1), Qt.rgba(1, 0.72, 0.64, 1)]
            }
            Symbol {
                anchors.centerIn: parent
                name: "arrow." + (arrow.shownDir.length > 0 ? arrow.shownDir : "up")
                size: 26
                bold: true
                color: Qt.rgba(0.227, 0.129, 0.329, 1)
            }
        }
    }

    component TileItem: Item {
        id: tile
        property var tid
        property int value: 2
        property int row: 0
        property int col: 0
        property bool popping: false
        property bool ghost: false
        objectName: (ghost ? "ghost" : "tile") + tid
        width: root.cw
        height: root.ch
        x: root.cellX(col)
        y: root.cellY(row)
        z: ghost ? 0 : Math.round(Math.log(value) / Math.LN2) + 1
        scale: popping ? 1.14 : 1
        Behavior on x { enabled: root.animMs > 0; NumberAnimation { duration: root.animMs; easing.type: Easing.OutCubic } }
        Behavior on y { enabled: root.animMs > 0; NumberAnimation { duration: root.animMs; easing.type: Easing.OutCubic } }
        Behavior on scale { enabled: root.animMs > 0; NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }
        TileCard {
            id: card
            anchors.fill: parent
            value: tile.value
            cellWidth: root.cw
        }
        NumberAnimation { id: fadeIn; target: tile; property: "opacity"; from: 0; to: 1; duration: 180 }
        NumberAnimation { id: grow; target: card; property: "scale"; from: 0.3; to: 1; duration: 180; easing.type: Easing.OutBack }
        // A tile that enters grows from 30 % of its size while fading in.
        Component.onCompleted: {
            if (root.animMs > 0 && !ghost) {
                grow.start()
                fadeIn.start()
            }
        }
    }
}
