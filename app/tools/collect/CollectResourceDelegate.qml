// One linked file or font of the Collect Resources lists: its text on one line, shortened in the
// middle. Only shown; it takes no clicks.
import QtQuick 2.9
import TesselUI 2.1

Rectangle {
    readonly property ListView list: ListView.view

    width: list ? list.width : 0
    height: 24
    radius: 3
    color: "transparent"

    Text {
        objectName: "resource"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        text: modelData
        elide: Text.ElideMiddle
        verticalAlignment: Text.AlignVCenter
        color: Theme.gLabelColor
        font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
        font.pixelSize: 12
    }
}
