// The choosing of a file picker (`picker`, whose combo box is `box`): the offered files, the chosen
// one, and the picks by list, typing, browsing and dropping. A pick emits the picker's
// fileAccepted(file) and chooses the file when it is offered; the sync writes the chosen path.
import QtQuick 2.9
import "Rules.js" as Rules

QtObject {
    property Item picker
    property Item box

    readonly property bool bound: picker !== null && picker.syncSource !== undefined
                                  && picker.syncSource !== null && picker.syncProperty !== ""
    property string currentFile
    property bool indexHandlerOn: true
    // An index change by the user is followed by the activation of the same row: one pick.
    property bool indexJustPicked: false

    function fileList() {
        return picker.files ? Array.prototype.slice.call(picker.files) : []
    }
    function pauseIndexHandler() {
        indexHandlerOn = false
        Qt.callLater(resumeIndexHandler)
    }
    function resumeIndexHandler() {
        indexHandlerOn = true
    }
    function write(file) {
        if (bound && picker.syncSource[picker.syncProperty] !== file)
            picker.syncSource[picker.syncProperty] = file
    }
    // Chooses `file`; false when it is not offered (nothing is chosen then).
    function choose(file) {
        var index = fileList().indexOf(file)
        pauseIndexHandler()
        box.currentIndex = index
        if (index < 0) {
            currentFile = ""
            return false
        }
        currentFile = file
        write(file)
        return true
    }
    function filesChanged() {
        var list = fileList()
        pauseIndexHandler()
        box.model = list.map(Rules.fileName)
        box.toolTipModel = list
        choose(bound ? picker.syncValue : currentFile)
    }
    function pick(file) {
        picker.fileAccepted(file)
        choose(file)
    }
    function syncValueChanged() {
        if (picker.syncValue !== undefined && picker.syncValue !== currentFile)
            choose(picker.syncValue)
    }

    // The combo box's handlers.
    function indexChanged() {
        if (!indexHandlerOn)
            return
        var list = fileList()
        indexJustPicked = true
        Qt.callLater(function () { indexJustPicked = false })
        pick(box.currentIndex >= 0 && box.currentIndex < list.length ? list[box.currentIndex] : "")
    }
    function activated(index) {
        if (!indexJustPicked)
            pick(fileList()[index])
    }
    function typed() {
        if (!box.editable)
            return
        var list = fileList()
        var file = box.editText
        for (var i = 0; i < list.length; ++i) {
            if (Rules.fileName(list[i]) === box.editText) {
                file = list[i]
                break
            }
        }
        pick(file)
    }
    function browse(ui) {
        var file = ui.openFileDialog(picker.title, currentFile, picker.formattedNameFilters)
        if (file !== "")
            pick(file)
    }
    // Drops: exactly one file with one of the picker's extensions.
    function acceptsDrop(urls) {
        return Rules.acceptsDrop(urls, picker.extensionFilters)
    }
    function dropped(drop) {
        if (!acceptsDrop(drop.urls))
            return
        drop.acceptProposedAction()
        pick(Rules.localPath(drop.urls[0], Qt.platform.os))
    }
}
