// FilePicker of TesselUI 1.0: a titled choice among known files, with a browse button and a clear
// button at the right of the combo box.
// - files: the full paths offered (the box shows their file names, the tool tips the paths);
//   currentFile: the path chosen, "" when none.
// - formattedNameFilters: the filters of Ui.openFileDialog (a name followed by extensions);
//   extensionFilters: each of their extensions once. A drop of exactly one file with one of these
//   extensions is taken.
// - fileAccepted(file) tells what the user picked (by list, typing, browsing or dropping); the
//   clear button picks "" and chooses nothing. switchToFile(file) chooses a file and emits
//   ignored(file) when it is not offered.
// - Sync: bound through syncSource and syncProperty, the picker chooses the model's path and
//   writes the path the user picks.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 1.0
import "../../shared" as Shared
import "../../shared/Rules.js" as Rules

Item {
    id: control

    property alias title: labelItem.text
    property alias currentIndex: comboItem.currentIndex
    readonly property alias currentText: comboItem.currentText
    property alias editable: comboItem.editable
    property var files: []
    readonly property string currentFile: d.currentFile
    property var formattedNameFilters: []
    readonly property var extensionFilters: Rules.extensionsOf(formattedNameFilters)
    property var syncSource
    property string syncProperty
    readonly property var syncValue: d.bound ? syncSource[syncProperty] : undefined
    readonly property Item label: labelItem
    readonly property Item comboBox: comboItem

    signal fileAccepted(string file)
    signal ignored(string file)

    function switchToFile(file) {
        if (!d.choose(file))
            ignored(file)
    }

    implicitWidth: Math.max(labelItem.implicitWidth,
                            comboItem.implicitWidth + 2 * comboItem.implicitHeight + 4)
    implicitHeight: labelItem.implicitHeight + comboItem.implicitHeight + 3

    onFileAccepted: d.write(file)
    onFilesChanged: d.filesChanged()
    onSyncValueChanged: d.syncValueChanged()
    Component.onCompleted: d.filesChanged()

    Shared.FileChoice {
        id: d
        picker: control
        box: comboItem
    }

    Label {
        id: labelItem
        text: ""
    }

    ComboBox {
        id: comboItem
        objectName: "comboBox"
        y: labelItem.height + 3
        width: Math.max(control.width - 2 * height - 4, 2 * height)
        toolTipElideMode: Text.ElideLeft

        onCurrentIndexChanged: d.indexChanged()
        onActivated: d.activated(index)
        onAccepted: d.typed()

        DropArea {
            objectName: "dropArea"
            anchors.fill: parent
            onEntered: drag.accepted = d.acceptsDrop(drag.urls)
            onDropped: d.dropped(drop)
        }
    }

    T.Button {
        id: browseButton
        objectName: "browseButton"
        x: comboItem.x + comboItem.width + 2
        y: comboItem.y
        width: comboItem.height
        height: comboItem.height
        hoverEnabled: true
        onClicked: d.browse(Ui)
        contentItem: Image {
            objectName: "image"
            fillMode: Image.PreserveAspectFit
            source: "../resources/filepicker-browse-%1.png".arg(
                        !browseButton.enabled ? "disabled" : browseButton.pressed ? "pressed"
                      : browseButton.hovered ? "hover" : "normal")
        }
    }

    T.Button {
        id: clearButton
        objectName: "clearButton"
        x: comboItem.x + comboItem.width + browseButton.width + 4
        y: comboItem.y
        width: comboItem.height
        height: comboItem.height
        hoverEnabled: true
        enabled: (comboItem.editable ? comboItem.editText : comboItem.displayText) !== ""
        onClicked: {
            comboItem.currentIndex = -1
            if (comboItem.editable)
                comboItem.editText = ""
        }
        contentItem: Image {
            objectName: "image"
            fillMode: Image.PreserveAspectFit
            source: "../resources/filepicker-remove-%1.png".arg(
                        !clearButton.enabled ? "disabled" : clearButton.pressed ? "pressed"
                      : clearButton.hovered ? "hover" : "normal")
        }
    }
}
