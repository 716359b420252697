import QtQuick
import Parlorix.Ui
import Parlorix.CardTables
import Parlorix.StayFold

// Stay or Fold at a friends' table: the table screen over the running game that the host or
// guest screen hands in (CardHostScreen / CardGuestScreen gameView).
Item {
    id: root
    property CardSessionHandle session
    signal exitRequested()

    objectName: "stayFoldTable"

    StayFoldModel {
        id: model
        cardSession: root.session
    }
    Loader {
        anchors.fill: parent
        active: root.session !== null
        sourceComponent: StayFoldView {
            game: model
            onExitRequested: root.exitRequested()
        }
    }
}
