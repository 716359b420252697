import QtQuick
import QtQuick.Controls
import Parlorix.Ui

// Says that a page runs on below the window: a gold chevron in a glass disc at the bottom
// edge, shown while there is more to scroll to. A scroll bar that only appears while scrolling
// tells a player nothing, so pages that can scroll pair this with `CueScrollBar`.
// Place it over the flickable (not inside it); it takes no clicks.
Item {
    id: root
    property Flickable flickable
    // How much at the end of the page may stay below the edge without the cue: a footnote that
    // ends the page is left to show by itself rather than under the cue.
    property real quietEnd: 8
    readonly property bool more: flickable !== null
                                 && flickable.contentHeight > flickable.height + 1
                                 && flickable.contentY + flickable.height < flickable.contentHeight - quietEnd

    objectName: "scrollCue"
    width: 34
    height: 34
    visible: more
    enabled: false

    CandyShape {
        anchors.fill: parent
        ellipse: true
        color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.55)
        strokeColor: Qt.rgba(1, 0.89, 0.48, 0.7)
        strokeWidth: 1.2
    }
    Symbol {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 1
        name: "chevron.down"
        size: 18
        color: UiKit.palette.gold
    }
}
