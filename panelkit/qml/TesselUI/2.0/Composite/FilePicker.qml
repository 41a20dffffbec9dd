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
        y: labelItem.height + control.verticalSpacing
        width: Math.max(control.width - height - control.horizontalSpacing, height * 2)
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
        x: comboItem.x + comboItem.width + control.horizontalSpacing
        y: comboItem.y
        width: comboItem.height
        height: comboItem.height
        hoverEnabled: true

        onClicked: d.browse(Ui)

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
