// NumericField of TesselUI 1.0: a 1.0 TextField for numbers within [from, to], shown with
// `precision` decimals (-1: as typed). A comma is no decimal separator; a text that is no number is
// refused (the validator gives ""). Up, Down and the mouse wheel (while focused) step by `step`
// (-1: one unit of the last decimal). Sync: the model keeps the value divided by syncValueScale
// (loose comparisons); it is written on acceptance only, never clamped on its way in.
import QtQuick 2.9
import TesselUI 1.0
import "../shared" as Shared
import "../shared/Rules.js" as Rules

TextField {
    id: control

    property real from: -Number.MAX_VALUE
    property real to: Number.MAX_VALUE
    property int precision: 1
    property real step: -1
    property real syncValueScale: 1.0

    // The accepted text of `value`, or "" when it is no number. With precision -1 the number is
    // given as a text, so that 0 is accepted too.
    function validate(value, unbounded) {
        return Rules.validateNumber(control, value, unbounded, d.rules)
    }
    function stepBy(direction) {
        Rules.stepNumber(control, direction, d.rules)
    }

    acceptValidator: function (value) { return control.validate(value, false) }
    syncRead: function (value) {
        return control.validate(value * control.syncValueScale, true)
    }
    syncTextHandler: function () { Rules.writeTypedNumber(control) }
    syncAcceptedTextHandler: function () { Rules.writeAcceptedNumber(control) }

    Keys.onUpPressed: stepBy(1)
    Keys.onDownPressed: stepBy(-1)

    QtObject {
        id: d
        readonly property var rules: ({ comma: false, refused: "", numberAsText: true })
    }
    Shared.WheelStepper {
        field: control
    }
}
