import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile
import Parlorix.App

// The statistics sheet: hands, playing style, card games and tournaments, read-only.
Item {
    id: root
    objectName: "statsView"
    signal done()

    SheetPage {
        anchors.fill: parent
        title: UiKit.tr("Statistics")
        maxContentWidth: 640
        spacing: 18
        onDone: root.done()

        Repeater {
            model: AppModel.statsSections
            delegate: FormSection {
                width: parent.width
                header: modelData.header
                footer: modelData.footer
                Repeater {
                    model: modelData.rows
                    delegate: RowLayout {
                        width: parent.width
                        height: 26
                        Text {
                            Layout.fillWidth: true
                            text: modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: "white"
                            font.pixelSize: 14
                        }
                        NumberText {
                            objectName: "figure"
                            text: modelData.value
                            pixelSize: 14
                            weight: Font.Medium
                            color: Qt.rgba(1, 1, 1, 0.65)
                        }
                    }
                }
                Note {
                    visible: modelData.note.length > 0
                    text: modelData.note
                }
            }
        }
    }
}
