// The sync of a combo box (`box`): a non-editable box keeps the model's index in
// syncSource[syncProperty], an editable one the displayed text. Replacing the box's model keeps the
// controller's value: writing pauses (pause()) until the model value has been applied again on the
// next pass of the event loop.
import QtQuick 2.9
import "Rules.js" as Rules

QtObject {
    property Item box
    readonly property bool bound: box !== null && box.syncSource !== undefined
                                  && box.syncSource !== null && box.syncProperty !== ""
    property bool syncing: true

    function apply() {
        Rules.applyComboValue(box, box.syncValue, false)
    }
    function resume() {
        apply()
        syncing = true
    }
    function pause() {
        syncing = false
        Qt.callLater(resume)
    }
    function write(value) {
        Rules.writeComboValue(box, value, false)
    }

    // The box's handlers.
    function syncValueChanged() {
        if (syncing)
            apply()
    }
    function displayTextChanged() {
        if (box.editable && bound && syncing
                && (box.displayText !== "" || box.displayText === box.editText))
            write(box.displayText)
    }
    function currentIndexChanged() {
        if (!box.editable && bound && syncing)
            write(box.currentIndex)
    }
    // The editor's Return: writes the typed text when there is no validator function.
    function editorAccepted(editor) {
        if (typeof editor.acceptValidator !== "function" && editor.syncBound
                && editor.syncSource[editor.syncProperty] != editor.text)
            editor.syncSource[editor.syncProperty] = editor.text
    }
}
