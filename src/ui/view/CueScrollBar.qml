import QtQuick
import QtQuick.Controls

// The vertical scroll bar of a page: it stays in view whenever the page is longer than its
// window, so that the player sees there is more, and shows only while scrolling otherwise.
ScrollBar {
    objectName: "cueScrollBar"
    policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
}
