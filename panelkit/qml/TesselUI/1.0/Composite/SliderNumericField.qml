// SliderNumericField of TesselUI 1.0: a title, a Slider and a NumericField, in one row (the slider
// between title and field) or, vertically, the title on top with slider and field below it. Field
// and slider follow each other: a typed value moves the slider silently; dragging the slider makes
// the field accept the value continuously. The slider spans [from, to].
import QtQuick 2.9
import TesselUI 1.0
import "../../shared" as Shared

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
    property int orientation: Qt.Horizontal
    property int verticalSpacing: 3
    readonly property Item label: labelItem
    readonly property Item numericField: fieldItem
    readonly property Item slider: sliderItem

    readonly property bool horizontal: orientation === Qt.Horizontal

    signal accepted()
    signal ignored()
    function accept(text) { return fieldItem.accept(text) }

    implicitWidth: horizontal ? labelItem.implicitWidth + fieldItem.implicitWidth + 30
                              : Math.max(labelItem.implicitWidth, fieldItem.implicitWidth + 30)
    implicitHeight: horizontal ? Theme.gInputLineHeight
                               : 2 * Theme.gInputLineHeight + verticalSpacing

    Shared.SliderFieldCoupling {
        id: coupling
        slider: sliderItem
        field: fieldItem
    }

    Label {
        id: labelItem
        text: ""
        y: control.horizontal ? (Theme.gInputLineHeight - height) / 2 : 0
    }

    NumericField {
        id: fieldItem
        objectName: "numericField"
        implicitWidth: 80
        x: Math.max(control.width - width,
                    control.horizontal ? labelItem.implicitWidth + 30 : 30)
        y: control.horizontal ? 0 : labelItem.height + control.verticalSpacing
        from: 0
        to: 100
        precision: 2
        step: 0.1
        onAccepted: control.accepted()
        onIgnored: control.ignored()
        onAcceptedTextChanged: coupling.fieldAccepted()
    }

    Slider {
        id: sliderItem
        objectName: "slider"
        x: control.horizontal ? labelItem.implicitWidth + 7 : 0
        y: fieldItem.y + (fieldItem.height - height) / 2
        width: Math.max(0, fieldItem.x - 3 - x)
        from: control.from
        to: control.to
        onValueChanged: coupling.sliderMoved()
    }
}
