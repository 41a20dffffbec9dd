// LabelNumericField of TesselUI 1.0: one row of a title at the left and a NumericField at the right
// end (80 wide, at least 7 right of the title), joined by a dotted leader on the title's baseline.
// The field's properties, sync attributes included, pass straight through; accepted and ignored
// are forwarded.
import QtQuick 2.9
import TesselUI 1.0

Item {
    id: control

    property alias title: labelItem.text
    property alias text: fieldItem.text
    property alias from: fieldItem.from
    property alias to: fieldItem.to
    property alias precision: fieldItem.precision
    property alias step: fieldItem.step
    property alias acceptValidator: fieldItem.acceptValidator
    readonly property alias acceptedText: fieldItem.acceptedText
    property alias syncSource: fieldItem.syncSource
    property alias syncProperty: fieldItem.syncProperty
    readonly property alias syncValue: fieldItem.syncValue
    property alias syncValueScale: fieldItem.syncValueScale
    readonly property Item label: labelItem
    readonly property Item numericField: fieldItem
    readonly property Item leader: leaderItem

    signal accepted()
    signal ignored()
    function accept(text) { return fieldItem.accept(text) }

    implicitWidth: labelItem.implicitWidth + fieldItem.implicitWidth + 30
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
        to: fieldItem.x - 3
        y: labelItem.y + labelItem.baselineOffset
        color: labelItem.color
    }

    NumericField {
        id: fieldItem
        objectName: "numericField"
        implicitWidth: 80
        x: Math.max(control.width - width, labelItem.implicitWidth + 7)
        anchors.verticalCenter: parent.verticalCenter
        precision: 2
        step: 0.1
        onAccepted: control.accepted()
        onIgnored: control.ignored()
    }
}
