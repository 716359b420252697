import QtQuick
import Parlorix.App

// A Loader whose item is made again whenever the interface language changes, so that every
// text it shows is looked up in the language of the moment (the screens and sheets are
// rebuilt the same way).
Loader {
    readonly property string language: AppModel.language
    onLanguageChanged: {
        active = false
        active = true
    }
}
