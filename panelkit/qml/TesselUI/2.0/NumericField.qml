// NumericField of TesselUI 2.0: a TextField for numbers within [from, to], shown with `precision`
// decimals (-1: as typed). A comma is taken as the decimal point; a text that is no number is
// refused (the validator gives ""). Up, Down and the mouse wheel (while focused) step by `step`
// (-1: one unit of the last decimal). Sync: the model keeps the value divided by syncValueScale
// (loose comparisons); it is written on acceptance only, never clamped on its way in.
import QtQuick 2.9
import TesselUI 2.0

TextField {
    id: control

    property real from: -Number.MAX_VALUE
    property real to: Number.MAX_VALUE
    property int precision: 1
    property real step: -1
    property real syncValueScale: 1.0

    // The accepted text of `value`, or "" when it is no number.
    function validate(value, unbounded) {
        if (value === undefined || value === null || value === "")
            return ""
        var textValue = String(value).replace(",", ".")
        if (isNaN(parseFloat(textValue)) || isNaN(Number(textValue)))
            return ""
        var number = Number(textValue)
        if (!unbounded)
            number = Math.min(Math.max(number, from), to)
        return precision !== -1 ? number.toFixed(Math.max(0, precision)) : number
    }

    function stepBy(direction) {
        var size = step !== -1 ? step : (precision !== -1 ? Math.pow(10, -precision) : 1)
        var current = validate(text, false)
        if (current === "")
            current = acceptedText
        var number = Math.min(Math.max(Number(current) + direction * size, from), to)
        var result = validate(number, false)
        if (result !== "")
            setAccepted(String(result))
    }

    acceptValidator: function (value) { return control.validate(value, false) }
    syncRead: function (value) {
        return control.validate(value * control.syncValueScale, true)
    }
    syncTextHandler: function () {
        if (typeof control.acceptValidator !== "function")
            control.syncWrite(Number(control.text) / control.syncValueScale)
    }
    syncAcceptedTextHandler: function () {
        if (control.acceptedText !== "")
            control.syncWrite(Number(control.acceptedText) / control.syncValueScale)
    }

    Keys.onUpPressed: stepBy(1)
    Keys.onDownPressed: stepBy(-1)

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: {
            if (!control.activeFocus || wheel.angleDelta.y === 0) {
                wheel.accepted = false
                return
            }
            control.stepBy(wheel.angleDelta.y > 0 ? 1 : -1)
        }
    }
}
