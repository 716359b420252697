import QtQuick
import QtQuick.Controls

// The vertical scroll bar of a page: in view whenever the page is longer than its window, so
// that the player sees there is more, and gone at once when the page fits (not faded out
// late). While the page is still being laid out (size 0) it stays hidden.
ScrollBar {
    objectName: "cueScrollBar"
    readonly property bool scrolls: size > 0 && size < 1
    policy: scrolls ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    visible: scrolls
}
