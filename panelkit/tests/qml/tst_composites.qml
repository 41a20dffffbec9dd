import QtQuick 2.9
import QtTest 1.2
import PanelkitTest 1.0
import TesselUI 2.1
import TesselUI.Composite 2.1

Item {
    id: root
    width: 400
    height: 400

    Component {
        id: labelFieldComponent
        LabelNumericField {
            width: 300
            title: "Width"
        }
    }
    Component {
        id: sliderFieldComponent
        SliderNumericField {
            width: 300
            title: "Opacity"
        }
    }
    Component {
        id: modelComponent
        SyncModel {}
    }

    TestCase {
        name: "Composites21"
        when: windowShown

        function test_labelNumericFieldDefaultsAndUnits() {
            var model = createTemporaryObject(modelComponent, root)
            model.change("number", 12)
            var row = createTemporaryObject(labelFieldComponent, root, {
                units: "mm", syncSource: model, syncProperty: "number" })
            compare(row.numericField.text, "12.00")
            compare(row.precision, 2)
            compare(row.step, 0.1)
            var units = findChild(row, "units")
            verify(units.visible)
            compare(units.text, " mm")
            verify(units.x >= row.numericField.x + row.numericField.width)
            compare(units.x + units.width, row.width)
            verify(row.numericField.implicitWidth <= 80)
            mouseClick(units)
            verify(row.numericField.activeFocus)
            compare(row.numericField.selectedText, "12.00")
        }

        function test_labelNumericFieldForwardsAcceptance() {
            var model = createTemporaryObject(modelComponent, root)
            var row = createTemporaryObject(labelFieldComponent, root, {
                syncSource: model, syncProperty: "number", syncValueScale: 2 })
            var accepted = 0
            row.accepted.connect(function () { accepted++ })
            row.numericField.forceActiveFocus()
            row.numericField.selectAll()
            keyClick(Qt.Key_8)
            keyClick(Qt.Key_Return)
            compare(accepted, 1)
            compare(row.acceptedText, "8.00")
            compare(model.number, 4)
        }

        // Rows of both composites, with and without units, showing a short number.
        function test_clickLeftOfTheDigitsFocusesTheField_data() {
            return [
                { tag: "label field", component: labelFieldComponent, units: "" },
                { tag: "label field with units", component: labelFieldComponent, units: "mm" },
                { tag: "slider field", component: sliderFieldComponent, units: "" },
                { tag: "slider field with units", component: sliderFieldComponent, units: "mm" }
            ]
        }
        function test_clickLeftOfTheDigitsFocusesTheField(data) {
            var row = createTemporaryObject(data.component, root, {
                title: "Rows limit", units: data.units, precision: 0, text: "0" })
            var field = row.numericField
            verify(!field.activeFocus)
            var digitsLeft = field.x + field.width - field.rightPadding - field.contentWidth
            mouseClick(row, digitsLeft - 20, field.y + field.baselineOffset - 4)
            verify(field.activeFocus)
        }

        function test_typingAboveRangeClampsAndMovesSlider() {
            var model = createTemporaryObject(modelComponent, root)
            var row = createTemporaryObject(sliderFieldComponent, root, {
                syncSource: model, syncProperty: "number" })
            row.numericField.forceActiveFocus()
            row.numericField.selectAll()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_Return)
            compare(row.numericField.text, "100.00")
            compare(row.slider.value, 100)
            compare(row.slider.position, 1)
            compare(model.number, 100)
            compare(model.writes, 1)
        }

        function test_liveSliderWritesWhileDragging() {
            var model = createTemporaryObject(modelComponent, root)
            var row = createTemporaryObject(sliderFieldComponent, root, {
                syncSource: model, syncProperty: "number" })
            row.slider.value = 25
            compare(row.numericField.text, "25.00")
            compare(model.number, 25)
            row.slider.value = 40
            compare(model.number, 40)
            compare(model.writes, 2)
        }

        function test_sliderWithoutLiveWritesOnceAtRelease() {
            var model = createTemporaryObject(modelComponent, root)
            var row = createTemporaryObject(sliderFieldComponent, root, {
                live: false, syncSource: model, syncProperty: "number" })
            var slider = row.slider
            mousePress(slider, 1, slider.height / 2)
            mouseMove(slider, slider.width / 4, slider.height / 2)
            mouseMove(slider, slider.width / 2, slider.height / 2)
            verify(row.numericField.text !== "0.00")
            compare(model.writes, 0)
            mouseRelease(slider, slider.width / 2, slider.height / 2)
            compare(model.writes, 1)
            compare(model.number, Number(row.numericField.text))
            verify(model.number > 40 && model.number < 60)
        }

        function test_sliderLayout() {
            var row = createTemporaryObject(sliderFieldComponent, root, { verticalSpacing: 8 })
            compare(row.slider.x, 0)
            compare(row.slider.width, row.width)
            compare(row.slider.y, row.label.height + 8)
            compare(row.implicitHeight, row.slider.y + row.slider.implicitHeight)
        }
    }
}
