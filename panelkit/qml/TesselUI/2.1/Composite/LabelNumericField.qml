// LabelNumericField of TesselUI 2.1: one row of a title at the left, a flat NumericField pushed to
// the right (at most 80 wide) and an optional `units` text after it; clicking the units selects
// the field's text. The field's properties, sync attributes included, pass straight through.
import QtQuick 2.9
import TesselUI 2.1

Item {
    id: control

    property alias title: labelItem.text
    property alias text: fieldItem.text
    property alias placeholderText: fieldItem.placeholderText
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
    property string units: ""
    readonly property Item label: labelItem
    readonly property Item numericField: fieldItem

    signal accepted()
    function accept(text) { return fieldItem.accept(text) }

    implicitWidth: labelItem.width + fieldItem.implicitWidth + unitsItem.width + 7
    implicitHeight: labelItem.implicitHeight

    Label {
        id: labelItem
        text: ""
        anchors.verticalCenter: parent.verticalCenter
    }

    NumericField {
        id: fieldItem
        objectName: "numericField"
        x: Math.max(labelItem.width, control.width - width - unitsItem.width)
        // The whole room between the title and the units takes clicks, not only the digits.
        width: Math.max(implicitWidth, control.width - labelItem.width - unitsItem.width)
        // Tall enough for its text, which would otherwise scroll up inside a field whose font is
        // taller than its padding leaves room for and sit above the baseline the field reports.
        height: Math.max(implicitHeight, contentHeight + topPadding + bottomPadding)
        anchors.baseline: labelItem.baseline
        precision: 2
        step: 0.1
        flat: true
        background: null
        horizontalAlignment: TextInput.AlignRight
        rightPadding: 0
        implicitWidth: Math.min(80, (length > 0 ? contentWidth : placeholderMetrics.width)
                                    + leftPadding + rightPadding)
        onAccepted: control.accepted()

        TextMetrics {
            id: placeholderMetrics
            font: fieldItem.font
            text: fieldItem.placeholderText
        }
    }

    Text {
        id: unitsItem
        objectName: "units"
        visible: control.units !== ""
        width: visible ? implicitWidth : 0
        x: Math.max(labelItem.width + fieldItem.width, control.width - width)
        anchors.baseline: labelItem.baseline
        text: " " + control.units
        font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
        font.pixelSize: 12
        color: control.enabled ? Theme.gLabelColor : "#BABCC2"

        MouseArea {
            anchors.fill: parent
            onClicked: {
                fieldItem.forceActiveFocus(Qt.MouseFocusReason)
                fieldItem.selectAll()
            }
        }
    }
}
