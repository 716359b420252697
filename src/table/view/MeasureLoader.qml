import QtQuick

// Makes a piece of the screen only to read its size: it is never drawn nor touched, and its
// items carry no names, so that nothing looking for a control by name finds this copy.
Loader {
    visible: false
    enabled: false
    onLoaded: unname(item)

    function unname(it) {
        it.objectName = "";
        for (let i = 0; i < it.children.length; ++i) unname(it.children[i]);
    }
}
