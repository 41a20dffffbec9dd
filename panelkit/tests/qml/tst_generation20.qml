import QtQuick 2.9
import QtTest 1.2
import PanelkitTest 1.0
import TesselUI 2.0
import TesselUI.Composite 2.0

Item {
    id: root
    width: 400
    height: 400

    Component {
        id: fieldComponent
        TextField {
            width: 150
        }
    }
    Component {
        id: numericComponent
        NumericField {
            width: 150
        }
    }
    Component {
        id: comboComponent
        ComboBox {
            width: 150
        }
    }
    Component {
        id: wellComponent
        ColorWell {}
    }
    Component {
        id: pickerComponent
        FilePicker {
            width: 300
        }
    }
    Component {
        id: sliderFieldComponent
        SliderNumericField {
            width: 300
            title: "Amount"
            units: "pt"
        }
    }
    Component {
        id: modelComponent
        SyncModel {}
    }

    TestCase {
        name: "Generation20"
        when: windowShown

        function bound(component, property, value, extra) {
            var model = createTemporaryObject(modelComponent, root)
            model.change(property, value)
            var properties = extra || {}
            properties.syncSource = model
            properties.syncProperty = property
            return { model: model, control: createTemporaryObject(component, root, properties) }
        }

        function test_textFieldWithoutValidatorWritesEveryKey() {
            var t = bound(fieldComponent, "text", "")
            t.control.forceActiveFocus()
            keyClick(Qt.Key_A)
            compare(t.model.text, "a")
            keyClick(Qt.Key_B)
            compare(t.model.text, "ab")
            compare(t.model.writes, 2)
        }

        function test_numericValidatorGivesEmptyText() {
            var field = createTemporaryObject(numericComponent, root, { precision: 2 })
            compare(field.validate("abc", false), "")
            compare(field.validate("", false), "")
            compare(field.validate("1,5", false), "1.50")
        }

        function test_numericAutomaticStepAtPrecisionZero() {
            var t = bound(numericComponent, "number", 4, { precision: 0 })
            compare(t.control.text, "4")
            t.control.forceActiveFocus()
            keyClick(Qt.Key_Up)
            compare(t.control.text, "5")
            compare(t.model.number, 5)
        }

        function test_numericRefusesLetters() {
            var t = bound(numericComponent, "number", 2, { precision: 1 })
            t.control.forceActiveFocus()
            t.control.selectAll()
            keyClick(Qt.Key_Q)
            keyClick(Qt.Key_Return)
            compare(t.control.text, "2.0")
            compare(t.model.number, 2)
        }

        function test_comboBoxEditorIsTheFirstGenerationField() {
            var t = bound(comboComponent, "index", 1, { model: ["a", "b", "c"] })
            wait(0)
            compare(t.control.currentIndex, 1)
            compare(t.control.contentItem.text, "b")
            verify(!t.control.contentItem.enabled)
            t.model.change("index", 2)
            compare(t.control.contentItem.text, "c")
            compare(t.model.writes, 0)
        }

        function test_colorWellSync() {
            var t = bound(wellComponent, "value", "#ff0000")
            verify(Qt.colorEqual(t.control.color, "#ff0000"))
            t.model.change("value", "#00ff00")
            verify(Qt.colorEqual(t.control.color, "#00ff00"))
            compare(t.model.writes, 0)
            t.control.color = "#0000ff"
            verify(Qt.colorEqual(t.model.value, "#0000ff"))
            compare(t.model.writes, 1)
        }

        function test_pickerChoosesModelPathAmongFiles() {
            var t = bound(pickerComponent, "value", "/data/two.png",
                          { files: ["/data/one.png", "/data/two.png"] })
            compare(t.control.currentFile, "/data/two.png")
            compare(t.control.comboBox.currentIndex, 1)
            compare(t.control.comboBox.displayText, "two.png")
            compare(t.control.comboBox.toolTipModel[1], "/data/two.png")
            compare(t.model.writes, 0)
        }

        function test_pickerWithPathOutsideFilesChoosesNothing() {
            var t = bound(pickerComponent, "value", "/elsewhere/x.png",
                          { files: ["/data/one.png", "/data/two.png"] })
            compare(t.control.currentFile, "")
            compare(t.control.comboBox.currentIndex, -1)
        }

        function test_pickerSwitchAndIgnore() {
            var t = bound(pickerComponent, "value", "",
                          { files: ["C:\\images\\one.png", "/data/two.png"] })
            compare(t.control.comboBox.model[0], "one.png")
            var ignored = []
            t.control.ignored.connect(function (file) { ignored.push(file) })
            t.control.switchToFile("C:\\images\\one.png")
            compare(t.control.currentFile, "C:\\images\\one.png")
            compare(t.model.value, "C:\\images\\one.png")
            t.control.switchToFile("/nowhere.png")
            compare(ignored, ["/nowhere.png"])
            compare(t.control.currentFile, "")
        }

        function test_pickerUserChoiceIsAcceptedAndWritten() {
            var t = bound(pickerComponent, "value", "/data/one.png",
                          { files: ["/data/one.png", "/data/two.png"] })
            wait(0)
            var accepted = []
            t.control.fileAccepted.connect(function (file) { accepted.push(file) })
            t.control.comboBox.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(accepted, ["/data/two.png"])
            compare(t.control.currentFile, "/data/two.png")
            compare(t.model.value, "/data/two.png")
        }

        function test_pickerExtensionFilters() {
            var picker = createTemporaryObject(pickerComponent, root, {
                formattedNameFilters: [["Images", "png", "jpg"], ["Vector", "svg", "png"]] })
            compare(picker.extensionFilters, ["png", "jpg", "svg"])
        }

        function test_pickerLayout() {
            var picker = createTemporaryObject(pickerComponent, root, { title: "Symbol" })
            var combo = picker.comboBox
            var button = findChild(picker, "browseButton")
            compare(combo.y, picker.label.height + 8)
            compare(button.x, combo.width + 4)
            compare(button.width, combo.height)
            compare(combo.width + 4 + combo.height, picker.width)
        }

        function test_editableComboBoxWritesTypedText() {
            var t = bound(comboComponent, "value", "Red", { editable: true, model: ["Red", "Blue"] })
            wait(0)
            compare(t.control.editText, "Red")
            t.control.contentItem.forceActiveFocus()
            t.control.contentItem.selectAll()
            keyClick(Qt.Key_G)
            keyClick(Qt.Key_O)
            keyClick(Qt.Key_Return)
            compare(t.model.value, "go")
            t.model.change("value", "Blue")
            compare(t.control.currentIndex, 1)
            compare(t.control.contentItem.text, "Blue")
        }

        function test_sliderFieldIsAlwaysLive() {
            var t = bound(sliderFieldComponent, "number", 10)
            compare(t.control.numericField.text, "10.00")
            compare(t.control.slider.value, 10)
            t.control.slider.value = 30
            compare(t.control.numericField.text, "30.00")
            compare(t.model.number, 30)
            var units = findChild(t.control, "units")
            verify(Qt.colorEqual(units.color, "#9198A7"))
        }
    }
}
