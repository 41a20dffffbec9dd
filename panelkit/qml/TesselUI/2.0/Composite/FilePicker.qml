// FilePicker of TesselUI 2.0 (also what 2.1 pages get): a titled choice among known files with a
// browse button.
// - files: the full paths offered (the box shows their file names, the tool tips the paths);
//   currentFile: the path chosen, "" when none.
// - formattedNameFilters: the filters of Ui.openFileDialog (a name followed by extensions);
//   extensionFilters: each of their extensions once. A drop of exactly one file with one of these
//   extensions is taken.
// - fileAccepted(file) tells what the user picked (by list, typing, browsing or dropping);
//   a file outside `files` is not chosen until the page adds it. switchToFile(file) chooses a
//   file and emits ignored(file) when it is not offered.
// - Sync: bound through syncSource and syncProperty, the picker chooses the model's path and
//   writes the path the user picks.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 2.0

Item {
    id: control

    property alias title: labelItem.text
    property alias currentIndex: comboItem.currentIndex
    readonly property alias currentText: comboItem.currentText
    property alias editable: comboItem.editable
    property var files: []
    readonly property string currentFile: d.currentFile
    property var formattedNameFilters: []
    readonly property var extensionFilters: {
        var result = []
        var filters = formattedNameFilters || []
        for (var i = 0; i < filters.length; ++i) {
            for (var j = 1; j < filters[i].length; ++j) {
                if (result.indexOf(filters[i][j]) < 0)
                    result.push(filters[i][j])
            }
        }
        return result
    }
    property var syncSource
    property string syncProperty
    readonly property var syncValue: d.bound ? syncSource[syncProperty] : undefined
    property real horizontalSpacing: 4
    property real verticalSpacing: 8
    readonly property Item label: labelItem
    readonly property Item comboBox: comboItem

    signal fileAccepted(string file)
    signal ignored(string file)

    function switchToFile(file) {
        if (!d.choose(file))
            ignored(file)
    }

    implicitWidth: Math.max(labelItem.implicitWidth,
                            comboItem.implicitWidth + comboItem.implicitHeight
                            + horizontalSpacing)
    implicitHeight: comboItem.y + comboItem.implicitHeight

    onFileAccepted: d.write(file)
    onFilesChanged: d.filesChanged()
    onSyncValueChanged: {
        if (syncValue !== undefined && syncValue !== d.currentFile)
            d.choose(syncValue)
    }
    Component.onCompleted: d.filesChanged()

    QtObject {
        id: d

        readonly property bool bound: control.syncSource !== undefined
                                      && control.syncSource !== null && control.syncProperty !== ""
        property string currentFile
        property bool indexHandlerOn: true
        // An index change by the user is followed by the activation of the same row: one pick.
        property bool indexJustPicked: false

        function fileName(path) {
            var slashed = String(path).replace(/\\/g, "/")
            return slashed.substring(slashed.lastIndexOf("/") + 1)
        }
        function fileList() {
            return control.files ? Array.prototype.slice.call(control.files) : []
        }
        function pauseIndexHandler() {
            indexHandlerOn = false
            Qt.callLater(resumeIndexHandler)
        }
        function resumeIndexHandler() {
            indexHandlerOn = true
        }
        function write(file) {
            if (bound && control.syncSource[control.syncProperty] !== file)
                control.syncSource[control.syncProperty] = file
        }
        // Chooses `file`; false when it is not offered (nothing is chosen then).
        function choose(file) {
            var index = fileList().indexOf(file)
            pauseIndexHandler()
            comboItem.currentIndex = index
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
            comboItem.model = list.map(fileName)
            comboItem.toolTipModel = list
            choose(bound ? control.syncValue : currentFile)
        }
        // A dropped URL as a local path.
        function localPath(url) {
            var text = String(url)
            if (text.indexOf("file::") === 0)
                text = text.substring(5)
            else if (Qt.platform.os === "windows" && text.indexOf("file:///") === 0)
                text = text.substring(8).replace(/\//g, "\\")
            else if (text.indexOf("file://") === 0)
                text = text.substring(7)
            return decodeURIComponent(text)
        }
        function acceptsDrop(urls) {
            if (!urls || urls.length !== 1)
                return false
            var name = fileName(urls[0])
            var dot = name.lastIndexOf(".")
            if (dot < 0)
                return false
            var extension = name.substring(dot + 1).toLowerCase()
            var filters = control.extensionFilters
            for (var i = 0; i < filters.length; ++i) {
                if (String(filters[i]).toLowerCase() === extension)
                    return true
            }
            return false
        }
        function pick(file) {
            control.fileAccepted(file)
            choose(file)
        }
    }

    Label {
        id: labelItem
        text: ""
    }

    ComboBox {
        id: comboItem
        objectName: "comboBox"
        y: labelItem.height + control.verticalSpacing
        width: Math.max(control.width - height - control.horizontalSpacing, height * 2)
        toolTipElideMode: Text.ElideLeft

        onCurrentIndexChanged: {
            if (!d.indexHandlerOn)
                return
            var list = d.fileList()
            d.indexJustPicked = true
            Qt.callLater(function () { d.indexJustPicked = false })
            d.pick(currentIndex >= 0 && currentIndex < list.length ? list[currentIndex] : "")
        }
        onActivated: {
            if (!d.indexJustPicked)
                d.pick(d.fileList()[index])
        }
        onAccepted: {
            if (!editable)
                return
            var list = d.fileList()
            var file = editText
            for (var i = 0; i < list.length; ++i) {
                if (d.fileName(list[i]) === editText) {
                    file = list[i]
                    break
                }
            }
            d.pick(file)
        }

        DropArea {
            objectName: "dropArea"
            anchors.fill: parent
            onEntered: drag.accepted = d.acceptsDrop(drag.urls)
            onDropped: {
                if (!d.acceptsDrop(drop.urls))
                    return
                drop.acceptProposedAction()
                d.pick(d.localPath(drop.urls[0]))
            }
        }
    }

    T.Button {
        id: browseButton
        objectName: "browseButton"
        x: comboItem.x + comboItem.width + control.horizontalSpacing
        y: comboItem.y
        width: comboItem.height
        height: comboItem.height
        hoverEnabled: true

        onClicked: {
            var file = Ui.openFileDialog(control.title, control.currentFile,
                                         control.formattedNameFilters)
            if (file !== "")
                d.pick(file)
        }

        background: Rectangle {
            implicitWidth: 24
            implicitHeight: 24
            radius: 4
            color: !control.enabled || browseButton.pressed ? "#E1E2E6"
                 : browseButton.hovered || control.activeFocus ? "#F2F3F6" : "#ECEEF2"
        }
        contentItem: Image {
            fillMode: Image.Pad
            source: "../resources/filepicker-browse-%1.png"
                    .arg(browseButton.enabled ? "enabled" : "disabled")
        }
    }
}
