import QtQuick
import Parlorix.Ui
import Parlorix.App

// The tile that lets computer players play a game alone while the player watches.
RoomTile {
    id: root
    property string kind
    objectName: "watchTile_" + kind
    icon: "eye.fill"
    singleLine: true
    title: AppModel.gameInfo(kind).title
    line: UiKit.tr("Watch the computers play")
    onClicked: AppModel.watchComputers(kind)
}
