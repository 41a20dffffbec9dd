// One row of the Select By Name list: the folder triangle, the check box and the name, indented
// by level. Space toggles the check box, Left and Right collapse and expand a folder.
import QtQuick 2.9
import TesselUI 2.1

Rectangle {
    id: row
    objectName: "row" + index

    readonly property ListView list: ListView.view
    readonly property bool highlighted: model.selected

    width: list ? list.width : 0
    height: 24
    radius: 3
    color: highlighted ? Theme.gSelectionBackgroundColor : "transparent"

    function makeCurrent() {
        list.lastClicked = index
        list.currentIndex = index
        row.forceActiveFocus()
    }

    // The user's new check mark goes to every highlighted row that the list shows.
    function check(value) {
        if (value === model.checked)
            return
        if (!highlighted) {
            list.model.selectSingle(index)
            makeCurrent()
        }
        list.model.checkSelected(value)
    }

    Keys.onSpacePressed: check(!model.checked)
    Keys.onLeftPressed: {
        if (model.folder && model.expanded)
            model.expanded = false
    }
    Keys.onRightPressed: {
        if (model.folder && !model.expanded)
            model.expanded = true
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (mouse.modifiers & Qt.ControlModifier)
                list.model.toggleSelection(index)
            else if (mouse.modifiers & Qt.ShiftModifier) {
                if (list.lastClicked >= 0)
                    list.model.selectRange(list.lastClicked, index)
            } else
                list.model.selectSingle(index)
            row.makeCurrent()
        }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8 + 24 * Math.min(model.level, 6)
        anchors.rightMargin: 8

        Item {
            width: 13
            height: parent.height

            Image {
                objectName: "triangle"
                anchors.centerIn: parent
                visible: model.folder
                source: row.highlighted ? "images/triangle-sel.png" : "images/triangle-unsel.png"
                rotation: model.expanded ? 90 : 0
                Behavior on rotation {
                    NumberAnimation { duration: 100 }
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: model.folder
                onClicked: model.expanded = !model.expanded
            }
        }
        ClassicCheckBox {
            id: box
            objectName: "checkBox"
            width: 24
            height: parent.height
            text: ""
            padding: 0
            focusPolicy: Qt.NoFocus
            activeFocusOnTab: false
            inverted: row.highlighted
            checked: model.checked
            onToggled: {
                var value = checked
                checked = Qt.binding(function() { return model.checked })
                row.check(value)
            }
        }
        Text {
            objectName: "name"
            width: parent.width - 13 - box.width
            height: parent.height
            text: model.name
            elide: Text.ElideMiddle
            verticalAlignment: Text.AlignVCenter
            color: row.highlighted ? Theme.gSelectionTextColor : Theme.gLabelColor
            font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
            font.pixelSize: 12
        }
    }
}
