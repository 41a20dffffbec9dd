import QtQuick 2.9
import QtTest 1.2
import PanelkitTest 1.0
import TesselUI 2.1

Item {
    id: root
    width: 400
    height: 300

    Component {
        id: fieldComponent
        NumericField {
            width: 120
        }
    }
    Component {
        id: modelComponent
        SyncModel {}
    }

    TestCase {
        name: "NumericField21"
        when: windowShown

        function makeBound(number, properties) {
            var model = createTemporaryObject(modelComponent, root)
            model.change("number", number)
            properties.syncSource = model
            properties.syncProperty = "number"
            var field = createTemporaryObject(fieldComponent, root, properties)
            return { model: model, field: field }
        }

        function type(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_validator_data() {
            return [
                { tag: "default precision", text: "2", precision: 1, result: "2.0" },
                { tag: "comma", text: "1,5", precision: 2, result: "1.50" },
                { tag: "clamped high", text: "150", precision: 2, result: "100.00" },
                { tag: "clamped low", text: "-3", precision: 0, result: "0" },
                { tag: "letters", text: "abc", precision: 2, result: undefined },
                { tag: "number prefix", text: "12abc", precision: 2, result: undefined },
                { tag: "empty", text: "", precision: 2, result: undefined },
                { tag: "as typed", text: "3.14159", precision: -1, result: 3.14159 }
            ]
        }
        function test_validator(data) {
            var field = createTemporaryObject(fieldComponent, root,
                                              { from: 0, to: 100, precision: data.precision })
            compare(field.validate(data.text, false), data.result)
        }

        function test_commaInputIsAcceptedAndWrittenUnscaled() {
            var t = makeBound(0, { precision: 2, from: 0, to: 100 })
            compare(t.field.text, "0.00")
            type(t.field, "1,5")
            keyClick(Qt.Key_Return)
            compare(t.field.text, "1.50")
            compare(t.model.number, 1.5)
            compare(t.model.writes, 1)
        }

        function test_lettersRevertToLastAcceptedText() {
            var t = makeBound(4, { precision: 2, from: 0, to: 100 })
            type(t.field, "xy")
            keyClick(Qt.Key_Return)
            compare(t.field.text, "4.00")
            compare(t.model.writes, 0)
        }

        function test_upStepsToUpperLimit() {
            var t = makeBound(99.99, { precision: 2, from: 0, to: 100 })
            t.field.forceActiveFocus()
            keyClick(Qt.Key_Up)
            compare(t.field.text, "100.00")
            compare(t.model.number, 100)
            keyClick(Qt.Key_Up)
            compare(t.field.text, "100.00")
            keyClick(Qt.Key_Down)
            compare(t.field.text, "99.99")
        }

        function test_automaticAndGivenSteps_data() {
            return [
                { tag: "precision 0", precision: 0, step: -1, start: 5, up: "6" },
                { tag: "precision 1", precision: 1, step: -1, start: 5, up: "5.1" },
                { tag: "given step", precision: 2, step: 0.25, start: 5, up: "5.25" }
            ]
        }
        function test_automaticAndGivenSteps(data) {
            var t = makeBound(data.start, { precision: data.precision, step: data.step })
            t.field.forceActiveFocus()
            keyClick(Qt.Key_Up)
            compare(t.field.text, data.up)
        }

        function test_wheelStepsOnlyWhileFocused() {
            var t = makeBound(1, { precision: 0 })
            mouseWheel(t.field, 10, 10, 0, 120)
            compare(t.field.text, "1")
            t.field.forceActiveFocus()
            mouseWheel(t.field, 10, 10, 0, 120)
            compare(t.field.text, "2")
            mouseWheel(t.field, 10, 10, 0, -120)
            compare(t.field.text, "1")
        }

        function test_scaleMultipliesShownValue() {
            var t = makeBound(3, { syncValueScale: 2 })
            compare(t.field.text, "6.0")
            type(t.field, "9")
            keyClick(Qt.Key_Return)
            compare(t.model.number, 4.5)
        }

        function test_modelIsNotClampedOnItsWayIn() {
            var t = makeBound(500, { precision: 0, from: 0, to: 100 })
            compare(t.field.text, "500")
            compare(t.model.writes, 0)
        }

        function test_focusLossAccepts() {
            var t = makeBound(1, { precision: 1 })
            var other = createTemporaryObject(fieldComponent, root, { y: 60 })
            type(t.field, "7")
            compare(t.model.writes, 0)
            other.forceActiveFocus()
            compare(t.field.text, "7.0")
            compare(t.model.number, 7)
        }
    }
}
