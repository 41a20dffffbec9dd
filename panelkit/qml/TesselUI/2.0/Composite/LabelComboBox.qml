// LabelComboBox of TesselUI 2.0 (also what 2.1 pages get): a title above a ComboBox that is as
// wide as the row (at least twice its height). The combo box's properties, sync attributes
// included, pass straight through; accepted and activated are forwarded.
import QtQuick 2.9
import TesselUI 2.0

Item {
    id: control

    property alias title: labelItem.text
    property alias currentIndex: comboItem.currentIndex
    readonly property alias currentText: comboItem.currentText
    property alias editable: comboItem.editable
    property alias model: comboItem.model
    property alias textRole: comboItem.textRole
    property alias toolTipRole: comboItem.toolTipRole
    property alias toolTipModel: comboItem.toolTipModel
    property alias acceptValidator: comboItem.acceptValidator
    property alias syncSource: comboItem.syncSource
    property alias syncProperty: comboItem.syncProperty
    readonly property alias syncValue: comboItem.syncValue
    property real spacing: 8
    readonly property Item label: labelItem
    readonly property Item comboBox: comboItem

    signal accepted()
    signal activated(int index)

    implicitWidth: Math.max(labelItem.implicitWidth, comboItem.implicitWidth)
    implicitHeight: comboItem.y + comboItem.implicitHeight

    Label {
        id: labelItem
        text: ""
    }

    ComboBox {
        id: comboItem
        objectName: "comboBox"
        y: labelItem.height + control.spacing
        width: Math.max(control.width, height * 2)
        onAccepted: control.accepted()
        onActivated: control.activated(index)
    }
}
