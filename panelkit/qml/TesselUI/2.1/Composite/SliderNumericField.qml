// SliderNumericField of TesselUI 2.1: a LabelNumericField row with a Slider underneath. Field and
// slider follow each other: a typed value moves the slider silently; dragging the slider makes the
// field accept the value continuously (`live`) or once when released. sliderFrom and sliderTo
// give the slider its own range (by default the field's).
import QtQuick 2.9
import TesselUI 2.1
import "../../shared" as Shared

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
    property bool live: true
    property real sliderFrom: fieldItem.from
    property real sliderTo: fieldItem.to
    property int verticalSpacing: 8
    readonly property Item label: labelItem
    readonly property Item numericField: fieldItem
    readonly property Item slider: sliderItem

    signal accepted()
    function accept(text) { return fieldItem.accept(text) }

    implicitWidth: Math.max(labelItem.width + fieldItem.implicitWidth + unitsItem.width,
                            sliderItem.implicitWidth)
    implicitHeight: sliderItem.y + sliderItem.implicitHeight

    Shared.SliderFieldCoupling {
        id: coupling
        slider: sliderItem
        field: fieldItem
        live: control.live
    }

    Label {
        id: labelItem
        text: ""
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
        from: 0
        to: 100
        precision: 2
        step: 0.1
        flat: true
        background: null
        horizontalAlignment: TextInput.AlignRight
        rightPadding: 0
        implicitWidth: Math.min(80, (length > 0 ? contentWidth : placeholderMetrics.width)
                                    + leftPadding + rightPadding)
        onAccepted: control.accepted()
        onAcceptedTextChanged: coupling.fieldAccepted()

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
        color: control.enabled ? "#9198A7" : "#BABCC2"
    }

    Slider {
        id: sliderItem
        objectName: "slider"
        x: 0
        y: labelItem.height + control.verticalSpacing
        width: control.width
        from: control.sliderFrom
        to: control.sliderTo
        onValueChanged: coupling.sliderMoved()
        onPressedChanged: coupling.sliderPressedChanged()
    }
}
