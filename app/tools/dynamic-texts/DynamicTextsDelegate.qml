// One row of the Dynamic Texts list: the frame's name, its content on one line, and check marks
// for a frame that was selected and for a dynamic one. A click makes the row current.
import QtQuick 2.9
import TesselUI 2.1

Rectangle {
    id: row
    objectName: "row" + index

    readonly property ListView list: ListView.view
    readonly property bool current: ListView.isCurrentItem
    readonly property string checkImage: current ? "images/classic-checkbox-check-black.png"
                                                 : "images/classic-checkbox-check-orange.png"

    width: list ? list.width : 0
    height: 24
    radius: 3
    color: current ? Theme.gSelectionBackgroundColor : "transparent"

    MouseArea {
        anchors.fill: parent
        onClicked: {
            row.list.currentIndex = index
            row.forceActiveFocus()
        }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 16

        Text {
            objectName: "name"
            width: 150
            height: parent.height
            text: model.name
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: row.current ? Theme.gSelectionTextColor : Theme.gLabelColor
            font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
            font.pixelSize: 12
        }
        Text {
            objectName: "content"
            width: parent.width - 150 - 64 - 64 - 3 * parent.spacing
            height: parent.height
            text: model.content.replace(/\r\n|\r|\n|\u2028|\u2029/g, " ")
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: row.current ? Theme.gSelectionTextColor : Theme.gLabelColor
            font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
            font.pixelSize: 12
        }
        Item {
            width: 64
            height: parent.height
            Image {
                objectName: "selectedMark"
                anchors.centerIn: parent
                visible: model.selected
                source: row.checkImage
            }
        }
        Item {
            width: 64
            height: parent.height
            Image {
                objectName: "dynamicMark"
                anchors.centerIn: parent
                visible: model.dynamic
                source: row.checkImage
            }
        }
    }
}
