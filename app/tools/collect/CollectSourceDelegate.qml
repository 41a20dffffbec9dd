// One document of the Collect Resources list: its check box (collect it or not) and its file
// name. Space toggles the check box of the current row; a click makes the row current.
import QtQuick 2.9
import TesselUI 2.1

Rectangle {
    id: row
    objectName: "source" + index

    readonly property ListView list: ListView.view
    readonly property bool current: ListView.isCurrentItem

    width: list ? list.width : 0
    height: 24
    radius: 3
    color: current ? Theme.gSelectionBackgroundColor : "transparent"

    function makeCurrent() {
        list.currentIndex = index
        row.forceActiveFocus()
    }

    // The check box's new state goes to the model. The model announces no change of the row
    // (the box already shows it), so the row's own `checked` may be stale: the model compares.
    function checkedByUser(value) {
        makeCurrent()
        list.model.check(index, value)
    }

    Keys.onSpacePressed: box.toggle()

    MouseArea {
        anchors.fill: parent
        onClicked: row.makeCurrent()
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8

        ClassicCheckBox {
            id: box
            objectName: "checkBox"
            width: 24
            height: parent.height
            text: ""
            padding: 0
            focusPolicy: Qt.NoFocus
            activeFocusOnTab: false
            inverted: row.current
            checked: model.checked
            // Set by the user (a click or Space) from here on: the binding has done its part.
            property bool ready: false
            Component.onCompleted: ready = true
            onCheckedChanged: {
                if (ready)
                    row.checkedByUser(checked)
            }
        }
        Text {
            objectName: "filename"
            width: parent.width - box.width
            height: parent.height
            text: model.filename
            elide: Text.ElideMiddle
            verticalAlignment: Text.AlignVCenter
            color: row.current ? Theme.gSelectionTextColor : Theme.gLabelColor
            font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
            font.pixelSize: 12
        }
    }
}
