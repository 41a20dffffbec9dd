import QtQuick 2.9
import QtTest 1.2
import QtQuick.Window 2.3
import PanelkitTest 1.0
import TesselUI 1.0
import TesselUI.Composite 1.0
import TesselUI 2.1 as Dark

Item {
    id: root
    width: 600
    height: 500

    Component {
        id: checkComponent
        CheckBox {
            hoverEnabled: true
        }
    }
    Component {
        id: comboComponent
        ComboBox {
            width: 150
            hoverEnabled: true
        }
    }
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
        id: darkNumericComponent
        Dark.NumericField {
            width: 150
        }
    }
    Component {
        id: buttonComponent
        Button {}
    }
    Component {
        id: labelComponent
        Label {}
    }
    Component {
        id: textAreaComponent
        TextArea {}
    }
    Component {
        id: sliderComponent
        Slider {
            width: 200
        }
    }
    Component {
        id: darkSliderComponent
        Dark.Slider {
            width: 200
        }
    }
    Component {
        id: imageComponent
        Image {}
    }
    Component {
        id: labelFieldComponent
        LabelNumericField {
            title: "Width"
        }
    }
    Component {
        id: labelWellComponent
        LabelColorWell {
            title: "Colour"
        }
    }
    Component {
        id: sliderFieldComponent
        SliderNumericField {
            width: 300
            title: "Amount"
        }
    }
    Component {
        id: labelComboComponent
        LabelComboBox {
            title: "Kind"
            model: ["one", "two"]
        }
    }
    Component {
        id: pickerComponent
        FilePicker {
            width: 300
            title: "File"
        }
    }
    Component {
        id: modelComponent
        SyncModel {}
    }

    TestCase {
        name: "Generation10"
        when: windowShown

        function bound(component, property, value, extra) {
            var model = createTemporaryObject(modelComponent, root)
            model.change(property, value)
            var properties = extra || {}
            properties.syncSource = model
            properties.syncProperty = property
            return { model: model, control: createTemporaryObject(component, root, properties) }
        }

        function findChild(item, name) {
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findChild(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function imageName(image) {
            var source = String(image.source)
            return source.substring(source.indexOf("resources/"))
        }

        // --- Images ------------------------------------------------------------------------

        function test_checkBoxImage_data() {
            return [
                { tag: "unchecked idle", checked: false, enabled: true, press: false, hover: false,
                  image: "resources/checkbox-unchecked.png" },
                { tag: "checked hovered", checked: true, enabled: true, press: false, hover: true,
                  image: "resources/checkbox-checked-hover.png" },
                { tag: "checked pressed", checked: true, enabled: true, press: true, hover: true,
                  image: "resources/checkbox-checked-pressed.png" },
                { tag: "disabled before hover", checked: false, enabled: false, press: false,
                  hover: true, image: "resources/checkbox-unchecked-disabled.png" },
                { tag: "partial", checked: false, enabled: true, press: false, hover: false,
                  partial: true, image: "resources/checkbox-indeterminate.png" },
            ]
        }
        function test_checkBoxImage(data) {
            var box = createTemporaryObject(checkComponent, root,
                                            { checked: data.checked, enabled: data.enabled })
            if (data.partial) {
                box.tristate = true
                box.checkState = Qt.PartiallyChecked
            }
            if (data.hover)
                mouseMove(box, 3, 3)
            if (data.press)
                mousePress(box, 3, 3)
            compare(imageName(box.indicator), data.image)
            compare(box.indicator.status, Image.Ready)
            if (data.press)
                mouseRelease(box, 3, 3)
            mouseMove(root, 590, 490)
        }

        function test_comboImage_data() {
            return [
                { tag: "editable", editable: true, enabled: true,
                  image: "resources/combo-down-normal.png" },
                { tag: "not editable", editable: false, enabled: true,
                  image: "resources/combo-down-2-normal.png" },
                { tag: "not editable, disabled", editable: false, enabled: false,
                  image: "resources/combo-down-2-disabled.png" },
            ]
        }
        function test_comboImage(data) {
            var box = createTemporaryObject(comboComponent, root,
                                            { editable: data.editable, enabled: data.enabled,
                                              model: ["a", "b"] })
            compare(imageName(box.indicator), data.image)
            compare(box.indicator.status, Image.Ready)
            compare(box.indicator.x, box.width - 22)
        }

        function test_everyImageLoadsAtEachScale() {
            var bases = []
            var states = ["", "-hover", "-pressed", "-disabled"]
            var checks = ["unchecked", "checked", "indeterminate"]
            for (var c = 0; c < checks.length; ++c)
                for (var s = 0; s < states.length; ++s)
                    bases.push({ name: "checkbox-" + checks[c] + states[s], size: 16 })
            var named = ["combo-down", "combo-down-2", "filepicker-browse", "filepicker-remove"]
            var named_states = ["-normal", "-hover", "-pressed", "-disabled"]
            for (var n = 0; n < named.length; ++n)
                for (var t = 0; t < named_states.length; ++t)
                    bases.push({ name: named[n] + named_states[t], size: 22 })
            compare(bases.length, 28)
            var scales = [["", 1], ["@2x", 2], ["@3x", 3]]
            for (var i = 0; i < bases.length; ++i) {
                for (var k = 0; k < scales.length; ++k) {
                    var image = createTemporaryObject(imageComponent, root, {
                        source: "qrc:/qml-shared/TesselUI/1.0/resources/" + bases[i].name
                                + scales[k][0] + ".png" })
                    compare(image.status, Image.Ready, bases[i].name + scales[k][0])
                    // A "@2x" or "@3x" file shows at the base size: twice or three times as
                    // many pixels.
                    compare(image.implicitWidth, bases[i].size, bases[i].name + scales[k][0])
                }
            }
        }

        function test_pickerButtons() {
            var picker = createTemporaryObject(pickerComponent, root,
                                               { files: ["/a/one.ai", "/b/two.ai"] })
            var browse = findChild(picker, "browseButton")
            var clear = findChild(picker, "clearButton")
            compare(imageName(browse.contentItem), "resources/filepicker-browse-normal.png")
            compare(browse.contentItem.status, Image.Ready)
            verify(!clear.enabled)
            compare(imageName(clear.contentItem), "resources/filepicker-remove-disabled.png")
            compare(browse.x, picker.comboBox.x + picker.comboBox.width + 2)
            compare(clear.x, browse.x + browse.width + 2)
        }

        // --- Text and numbers ----------------------------------------------------------------

        function test_numbers_data() {
            return [
                { tag: "comma refused in 1.0", component: numericComponent, precision: 2,
                  typed: "1,5", shown: "3.00" },
                { tag: "comma taken in 2.1", component: darkNumericComponent, precision: 2,
                  typed: "1,5", shown: "1.50" },
                { tag: "letters refused", component: numericComponent, precision: 2,
                  typed: "abc", shown: "3.00" },
                { tag: "empty refused", component: numericComponent, precision: 2,
                  typed: "", shown: "3.00" },
                { tag: "zero with precision -1", component: numericComponent, precision: -1,
                  typed: "0", shown: "0" },
                { tag: "clamped", component: numericComponent, precision: 1, to: 10,
                  typed: "25", shown: "10.0" },
                { tag: "formatted", component: numericComponent, precision: 3,
                  typed: "2.5", shown: "2.500" },
            ]
        }
        function test_numbers(data) {
            var properties = { precision: data.precision }
            if (data.to !== undefined)
                properties.to = data.to
            var field = createTemporaryObject(data.component, root, properties)
            field.accept("3")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (var i = 0; i < data.typed.length; ++i)
                keyClick(data.typed[i])
            keyClick(Qt.Key_Return)
            compare(field.text, data.shown)
        }

        function test_steps() {
            var field = createTemporaryObject(numericComponent, root,
                                              { precision: 1, from: 0, to: 2, step: 0.5 })
            field.accept("1")
            field.forceActiveFocus()
            keyClick(Qt.Key_Up)
            compare(field.text, "1.5")
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            compare(field.text, "2.0")
            field.step = -1
            keyClick(Qt.Key_Down)
            compare(field.text, "1.9")
            mouseWheel(field, 5, 5, 0, 120)
            compare(field.text, "2.0")
            field.focus = false
            mouseWheel(field, 5, 5, 0, -120)
            compare(field.text, "2.0")
        }

        function test_syncValueScale() {
            var t = bound(numericComponent, "number", 2, { precision: 1, syncValueScale: 10 })
            compare(t.control.text, "20.0")
            compare(t.model.writes, 0)
            t.control.accept("35")
            compare(t.model.number, 3.5)
        }

        function test_acceptShowsAcceptedTextAtOnce() {
            var field = createTemporaryObject(fieldComponent, root, {
                acceptValidator: function (text) { return text.toUpperCase() } })
            verify(field.accept("abc"))
            compare(field.acceptedText, "ABC")
            compare(field.text, "ABC")
        }

        function test_tabSelectsAllAndLeavingAccepts() {
            var first = createTemporaryObject(fieldComponent, root, { text: "first" })
            var second = createTemporaryObject(fieldComponent, root, { text: "second", y: 40 })
            var accepted = 0
            first.accepted.connect(function () { accepted++ })
            first.forceActiveFocus(Qt.TabFocusReason)
            tryCompare(first, "selectedText", "first")
            second.forceActiveFocus(Qt.TabFocusReason)
            compare(accepted, 1)
            compare(first.selectedText, "")
        }

        function test_writesWithoutValidatorEveryKey() {
            var t = bound(fieldComponent, "text", "")
            t.control.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(t.model.text, "ab")
            compare(t.model.writes, 2)
        }

        function test_writesWithValidatorOnAcceptanceOnly() {
            var t = bound(fieldComponent, "text", "x", {
                acceptValidator: function (text) { return text } })
            t.control.forceActiveFocus()
            t.control.selectAll()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(t.model.writes, 0)
            keyClick(Qt.Key_Return)
            compare(t.model.text, "ab")
            compare(t.model.writes, 1)
        }

        function test_modelChangesWriteNothingBack() {
            var t = bound(numericComponent, "number", 1, { precision: 2 })
            t.model.change("number", 4.25)
            compare(t.control.text, "4.25")
            compare(t.control.acceptedText, "4.25")
            compare(t.model.writes, 0)
            var c = bound(checkComponent, "flag", false)
            c.model.change("flag", true)
            verify(c.control.checked)
            compare(c.model.writes, 0)
        }

        // --- Combo box ----------------------------------------------------------------------

        function test_comboSyncBothWays() {
            var t = bound(comboComponent, "index", 1, { model: ["a", "b", "c"] })
            wait(0)
            compare(t.control.currentIndex, 1)
            t.control.currentIndex = 2
            compare(t.model.index, 2)
            var e = bound(comboComponent, "text", "typed", { model: ["a", "b"], editable: true })
            wait(0)
            compare(e.control.editText, "typed")
            e.model.change("text", "b")
            compare(e.control.currentIndex, 1)
        }

        function test_replacingTheModelKeepsTheIndex() {
            var t = bound(comboComponent, "index", 2, { model: ["a", "b", "c"] })
            t.control.model = ["x", "y", "z", "w"]
            wait(0)
            compare(t.control.currentIndex, 2)
            compare(t.model.index, 2)
        }

        function test_popupHeightAtMostTheWindow() {
            var rows = []
            for (var i = 0; i < 200; ++i)
                rows.push("row " + i)
            var box = createTemporaryObject(comboComponent, root, { model: rows })
            box.popup.open()
            verify(box.popup.height <= box.Window.height - box.popup.topMargin
                                     - box.popup.bottomMargin + 0.5)
            verify(box.popup.height > 100)
            box.popup.close()
        }

        function test_contextMenuOnlyWhileEditable() {
            var box = createTemporaryObject(comboComponent, root, { model: ["a"] })
            var editor = findChild(box, "editor")
            verify(!editor.visible)
            box.editable = true
            verify(editor.visible)
            verify(editor.enabled)
        }

        // --- Composites ---------------------------------------------------------------------

        function test_labelNumericFieldGeometry_data() {
            return [{ tag: "wide", width: 400 }, { tag: "narrow", width: 60 }]
        }
        function test_labelNumericFieldGeometry(data) {
            var row = createTemporaryObject(labelFieldComponent, root, { width: data.width })
            var field = row.numericField
            compare(field.width, 80)
            compare(field.x, Math.max(data.width - 80, row.label.implicitWidth + 7))
            compare(row.implicitWidth, row.label.implicitWidth + 80 + 30)
            compare(row.implicitHeight, 22)
            var leader = row.leader
            if (data.width === 400) {
                compare(leader.firstDot, row.label.implicitWidth + 7)
                // The last dot ends at most 3 left of the field, and no further dot would fit.
                verify(leader.lastDot + 1 <= field.x - 3)
                verify(leader.lastDot + 3 + 1 > field.x - 3)
                compare((leader.lastDot - leader.firstDot) % 3, 0)
            } else {
                compare(leader.dotCount, 0)
                verify(!leader.visible)
            }
        }

        function test_labelColorWellGeometry() {
            var row = createTemporaryObject(labelWellComponent, root, { width: 300 })
            compare(row.colorWell.width, 100)
            compare(row.colorWell.height, 22)
            compare(row.colorWell.x, 200)
            verify(row.leader.dotCount > 0)
        }

        function test_labelComboBoxGeometry() {
            var row = createTemporaryObject(labelComboComponent, root, { width: 300 })
            compare(row.comboBox.width, 100)
            compare(row.comboBox.x, 200)
            row.orientation = Qt.Vertical
            compare(row.comboBox.y, row.label.height + 3)
            compare(row.comboBox.width, 300)
        }

        function test_sliderAndFieldFollowEachOther() {
            var t = bound(sliderFieldComponent, "number", 10)
            compare(t.control.slider.value, 10)
            t.control.accept("150")
            compare(t.control.numericField.text, "100.00")
            compare(t.control.slider.value, 100)
            compare(t.model.number, 100)
            var writes = t.model.writes
            t.control.slider.value = 40
            compare(t.control.numericField.text, "40.00")
            compare(t.model.number, 40)
            compare(t.model.writes, writes + 1)
        }

        function test_sliderNumericFieldVertical() {
            var row = createTemporaryObject(sliderFieldComponent, root,
                                            { orientation: Qt.Vertical })
            compare(row.numericField.y, row.label.height + 3)
            compare(row.slider.x, 0)
            compare(row.slider.width, row.numericField.x - 3)
            compare(row.implicitHeight, 2 * 22 + 3)
        }

        function test_pickerClearWritesEmpty() {
            var t = bound(pickerComponent, "text", "/b/two.ai",
                          { files: ["/a/one.ai", "/b/two.ai"], editable: true })
            wait(0)
            var clear = findChild(t.control, "clearButton")
            verify(clear.enabled)
            var picked = []
            t.control.fileAccepted.connect(function (file) { picked.push(file) })
            mouseClick(clear)
            compare(picked, [""])
            compare(t.model.text, "")
            compare(t.control.currentFile, "")
            verify(!clear.enabled)
        }

        // --- Fonts --------------------------------------------------------------------------

        function test_fonts() {
            var button = createTemporaryObject(buttonComponent, root)
            compare(button.font.pixelSize, 13)
            verify(button.font.weight >= Font.Bold)
            compare(button.text, "button")
            var label = createTemporaryObject(labelComponent, root)
            compare(label.font.pixelSize, 13)
            compare(label.lineHeight, 16)
            var area = createTemporaryObject(textAreaComponent, root)
            compare(area.font.pixelSize, 14)
            var box = createTemporaryObject(comboComponent, root)
            compare(box.font.pixelSize, 11)
            var check = createTemporaryObject(checkComponent, root)
            compare(check.font.pixelSize, 13)
            compare(check.implicitHeight, 16)
        }

        function test_horizontalValueBarFillsFromTheLeft_data() {
            return [{ tag: "1.0", component: sliderComponent },
                    { tag: "2.1", component: darkSliderComponent }]
        }
        function test_horizontalValueBarFillsFromTheLeft(data) {
            var slider = createTemporaryObject(data.component, root, { value: 0.25 })
            var bar = findChild(slider.background, "valueBar")
            compare(bar.width, slider.background.width * 0.25)
            compare(bar.height, slider.background.height)
            verify(slider.height < 20)
        }

        function test_sliderHandleStaysInside() {
            var slider = createTemporaryObject(sliderComponent, root)
            slider.value = 1
            compare(slider.handle.x + slider.handle.width, slider.width)
            slider.value = 0
            compare(slider.handle.x, 0)
            compare(slider.handle.width, 3)
        }
    }
}
