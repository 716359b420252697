import QtQuick
import QtQuick.Controls
import Parlorix.Ui
import Parlorix.Table
import Parlorix.History

// One kept hand replayed on the table stage: the caption of the step, five playback controls,
// the step counter with a scrubber, and in the header the star and the share control.
FocusScope {
    id: root
    objectName: "replayView"
    property string recordId
    property ReplayModel replay: ReplayModel { recordId: root.recordId }
    signal back()

    focus: true
    Keys.onEscapePressed: root.back()
    Component.onDestruction: replay.stop()

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }

    // The header: back, the title, and the star and share controls.
    Item {
        id: header
        width: parent.width
        height: 56
        z: 1 // its note hangs over the stage
        PrimaryButton {
            objectName: "replayBack"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            kind: "quiet"
            icon: "chevron.left"
            fontSize: 15
            Accessible.name: UiKit.tr("Back")
            onClicked: root.back()
        }
        GoldText {
            objectName: "replayTitle"
            anchors.centerIn: parent
            text: root.replay.title
            size: 20
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            visible: !root.replay.missing
            PrimaryButton {
                objectName: "replayStar"
                kind: "quiet"
                icon: root.replay.favorite ? "star.fill" : "star"
                fontSize: 15
                Accessible.name: root.replay.favorite ? UiKit.tr("Remove star") : UiKit.tr("Star This Hand")
                onClicked: root.replay.toggleFavorite()
            }
            PrimaryButton {
                objectName: "replayShare"
                kind: "quiet"
                icon: "square.and.arrow.up"
                fontSize: 15
                Accessible.name: UiKit.tr("Copy the hand as text")
                onClicked: {
                    root.replay.copyShareText()
                    copiedTimer.restart()
                }
            }
        }
        // The copy happens out of sight: a word says it did.
        InfoPill {
            objectName: "copiedNote"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.top: parent.bottom
            anchors.topMargin: -4
            z: 2
            icon: "checkmark"
            text: UiKit.tr("Copied")
            visible: opacity > 0
            opacity: copiedTimer.running ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Timer {
            id: copiedTimer
            interval: 1600
        }
    }

    Text {
        objectName: "replayMissing"
        visible: root.replay.missing
        anchors.centerIn: parent
        width: parent.width - 60
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: Qt.rgba(1, 1, 1, 0.7)
        font.family: UiKit.rounded
        font.pixelSize: 16
        text: UiKit.tr("This hand is no longer saved.")
    }

    Column {
        visible: !root.replay.missing
        y: header.height
        width: parent.width
        height: parent.height - header.height

        TableStage {
            objectName: "replayStage"
            width: parent.width
            height: Math.max(280, parent.height - panel.height)
            stage: root.replay.stage
            showDealer: true
        }

        Item {
            id: panel
            width: parent.width
            height: panelColumn.implicitHeight + 22
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(0.36, 0.26, 0.7, 0) }
                    GradientStop { position: 0.35; color: Qt.rgba(0.36, 0.26, 0.7, 0.9) }
                    GradientStop { position: 1; color: Qt.rgba(0.36, 0.26, 0.7, 1) }
                }
            }
            Column {
                id: panelColumn
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 10

                Item {
                    width: parent.width
                    height: Math.max(40, caption.implicitHeight + 12)
                    CandyPanel {
                        anchors.fill: parent
                        radius: 12
                        tint: Qt.rgba(1, 0.89, 0.48, 0.25)
                    }
                    Text {
                        id: caption
                        objectName: "replayCaption"
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: UiKit.rounded
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        text: root.replay.caption
                    }
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 18
                    ReplayButton {
                        objectName: "firstStep"
                        symbol: "backward.end.fill"
                        label: UiKit.tr("First step")
                        enabled: root.replay.canGoBack
                        onPressed: root.replay.first()
                    }
                    ReplayButton {
                        objectName: "previousStep"
                        symbol: "backward.fill"
                        label: UiKit.tr("Previous step")
                        enabled: root.replay.canGoBack
                        onPressed: root.replay.previous()
                    }
                    Item {
                        objectName: "playButton"
                        width: 52
                        height: 40
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.name: root.replay.playing ? UiKit.tr("Pause replay") : UiKit.tr("Play replay")
                        CandyShape {
                            anchors.fill: parent
                            ellipse: false
                            radius: height / 2
                            stops: UiKit.goldGradient
                        }
                        Symbol {
                            anchors.centerIn: parent
                            name: root.replay.playing ? "pause.fill" : "play.fill"
                            size: 20
                            bold: true
                            color: Qt.rgba(0.22, 0.14, 0.02, 1)
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.replay.togglePlay()
                        }
                    }
                    ReplayButton {
                        objectName: "nextStep"
                        symbol: "forward.fill"
                        label: UiKit.tr("Next step")
                        enabled: root.replay.canGoForward
                        onPressed: root.replay.next()
                    }
                    ReplayButton {
                        objectName: "lastStep"
                        symbol: "forward.end.fill"
                        label: UiKit.tr("Last step")
                        enabled: root.replay.canGoForward
                        onPressed: root.replay.last()
                    }
                }

                Row {
                    width: parent.width
                    spacing: 10
                    NumberText {
                        id: counter
                        objectName: "stepCounter"
                        anchors.verticalCenter: parent.verticalCenter
                        text: (root.replay.step + 1) + " / " + root.replay.frameCount
                        pixelSize: 12
                        weight: Font.Medium
                        color: Qt.rgba(1, 1, 1, 0.6)
                    }
                    Slider {
                        objectName: "scrubber"
                        visible: root.replay.frameCount > 1
                        width: parent.width - counter.width - 10
                        anchors.verticalCenter: parent.verticalCenter
                        from: 0
                        to: Math.max(1, root.replay.frameCount - 1)
                        value: root.replay.step
                        palette.dark: UiKit.palette.gold
                        onMoved: root.replay.scrub(value)
                    }
                }
            }
        }
    }
}
