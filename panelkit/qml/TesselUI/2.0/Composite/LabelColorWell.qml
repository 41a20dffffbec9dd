// LabelColorWell of TesselUI 2.0 (also what 2.1 pages get): a title at the left and a ColorWell at
// the right end of the row. The well's colour and sync attributes pass straight through.
import QtQuick 2.9
import TesselUI 2.0

Item {
    id: control

    property alias title: labelItem.text
    property alias color: wellItem.color
    property alias syncSource: wellItem.syncSource
    property alias syncProperty: wellItem.syncProperty
    readonly property alias syncValue: wellItem.syncValue
    property real spacing: 5
    readonly property Item label: labelItem
    readonly property Item colorWell: wellItem

    signal accepted()

    implicitWidth: labelItem.implicitWidth + wellItem.implicitWidth + spacing
    implicitHeight: wellItem.implicitHeight

    Label {
        id: labelItem
        text: ""
        anchors.verticalCenter: parent.verticalCenter
    }

    ColorWell {
        id: wellItem
        objectName: "colorWell"
        x: Math.max(control.width - width, labelItem.implicitWidth + control.spacing)
        anchors.verticalCenter: parent.verticalCenter
        onAccepted: control.accepted()
    }
}
