import QtQuick
import Parlorix.Ui

// The living poker table: felt, seats round the rim, board, pot and the effects above them.
Item {
    id: stage
    objectName: "tableStage"
}
