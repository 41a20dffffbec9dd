// LabelComboBox of TesselUI 1.0: a title and a ComboBox, side by side (the box at the right end,
// at most 100 wide) or, vertically, the box 3 below the title and as wide as the row (at least
// three times its height plus 3). The combo box's properties, sync attributes included, pass
// straight through; accepted and activated are forwarded.
import QtQuick 2.9
import TesselUI 1.0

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
    property int orientation: Qt.Horizontal
    readonly property Item label: labelItem
    readonly property Item comboBox: comboItem

    readonly property bool horizontal: orientation === Qt.Horizontal

    signal accepted()
    signal activated(int index)

    implicitWidth: horizontal ? labelItem.implicitWidth + comboItem.implicitWidth + 7
                              : Math.max(labelItem.implicitWidth, comboItem.implicitWidth)
    implicitHeight: horizontal ? Math.max(labelItem.implicitHeight, comboItem.implicitHeight)
                               : labelItem.implicitHeight + comboItem.implicitHeight + 3

    Label {
        id: labelItem
        text: ""
        y: control.horizontal ? (control.height - height) / 2 : 0
    }

    ComboBox {
        id: comboItem
        objectName: "comboBox"
        x: control.horizontal
           ? Math.max(control.width - width, labelItem.implicitWidth + 7) : 0
        y: control.horizontal ? (control.height - height) / 2 : labelItem.height + 3
        width: control.horizontal
               ? Math.min(control.width - labelItem.implicitWidth - 7, 100)
               : Math.max(control.width, 3 * (height + 3))
        onAccepted: control.accepted()
        onActivated: control.activated(index)
    }
}
