// LabelColorWell of TesselUI 1.0: a title at the left and a ColorWell at the right end of the row
// (at least 7 right of the title), joined by a dotted leader. The well's colour and sync attributes
// pass straight through.
import QtQuick 2.9
import TesselUI 1.0

Item {
    id: control

    property alias title: labelItem.text
    property alias color: wellItem.color
    property alias syncSource: wellItem.syncSource
    property alias syncProperty: wellItem.syncProperty
    readonly property alias syncValue: wellItem.syncValue
    readonly property Item label: labelItem
    readonly property Item colorWell: wellItem
    readonly property Item leader: leaderItem

    signal accepted()

    implicitWidth: labelItem.implicitWidth + wellItem.implicitWidth + 30
    implicitHeight: Theme.gInputLineHeight

    Label {
        id: labelItem
        text: ""
        anchors.verticalCenter: parent.verticalCenter
    }

    DottedLeader {
        id: leaderItem
        objectName: "leader"
        from: labelItem.implicitWidth + 7
        to: wellItem.x - 3
        y: labelItem.y + labelItem.baselineOffset
        color: labelItem.color
    }

    ColorWell {
        id: wellItem
        objectName: "colorWell"
        implicitWidth: 100
        implicitHeight: Theme.gInputLineHeight
        x: Math.max(control.width - width, labelItem.implicitWidth + 7)
        anchors.verticalCenter: parent.verticalCenter
        onAccepted: control.accepted()
    }
}
