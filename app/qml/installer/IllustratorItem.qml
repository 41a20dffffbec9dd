// One Illustrator installation in the installer's list: its name on a switch, its path below.
// A click anywhere on the item flips `installed`.
import QtQuick 2.9
import QtQuick.Layouts 1.3
import TesselUI 2.1

Rectangle {
    id: item

    property string name
    property string path
    property bool installed: false

    color: "#3A3A42"
    radius: 4
    height: content.implicitHeight + 2 * content.anchors.margins + 4

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        spacing: 6

        CheckBox {
            objectName: "installedSwitch"
            Layout.fillWidth: true
            text: item.name
            color: "white"
            font.bold: true
            font.pixelSize: 16
            syncSource: item
            syncProperty: "installed"
        }

        Label {
            Layout.fillWidth: true
            text: item.path
            color: "white"
            font.pixelSize: 10
            elide: Text.ElideMiddle
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: item.installed = !item.installed
    }
}
