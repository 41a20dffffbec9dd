import QtQuick 2.9
import QtTest 1.2

// Which generation an import of each version resolves a type to.
TestCase {
    id: test
    name: "Versions"

    function make(imports, type) {
        return Qt.createQmlObject("import QtQuick 2.9\n" + imports + "\n" + type + " {}", test)
    }

    function test_twoOneTakesMissingTypesFromTwoZero() {
        var label = make("import TesselUI 2.1", "Label")
        compare(label.text, "label")
        var title = make("import TesselUI 2.1", "Title")
        compare(title.font.pixelSize, 20)
        var well = make("import TesselUI 2.1", "ColorWell")
        compare(well.implicitWidth, 24)
        label.destroy(); title.destroy(); well.destroy()
    }

    function test_twoOneHasItsOwnLook() {
        var button21 = make("import TesselUI 2.1", "Button")
        var button20 = make("import TesselUI 2.0", "Button")
        verify(!button21.font.bold)
        verify(button20.font.bold)
        button21.destroy(); button20.destroy()
    }

    function test_compositesOfTwoOne() {
        var picker = make("import TesselUI.Composite 2.1", "FilePicker")
        verify(picker.comboBox)
        var labelled = make("import TesselUI.Composite 2.1", "LabelNumericField")
        compare(labelled.placeholderText, "")
        var light = make("import TesselUI.Composite 2.0", "SliderNumericField")
        compare(light.live, undefined)
        picker.destroy(); labelled.destroy(); light.destroy()
    }

    function test_themes() {
        var object = Qt.createQmlObject(
            "import QtQuick 2.9\nimport TesselUI 2.1\nimport TesselUI 2.0 as Light\n"
            + "QtObject { property color dark: Theme.gSliderIndicatorColor;"
            + " property color light: Light.Theme.gLabelColor;"
            + " property int buttonHeight: Light.Theme.gButtonHeight;"
            + " property string found: Theme.availableFontName(['No Such Font', 'DejaVu Sans']);"
            + " property string missing: Theme.availableFontName(['No Such Font']) }", test)
        verify(Qt.colorEqual(object.dark, "#faca43"))
        verify(Qt.colorEqual(object.light, "#8c8e8d"))
        compare(object.buttonHeight, 32)
        compare(object.found, "DejaVu Sans")
        compare(object.missing, "")
        object.destroy()
    }

    function test_oneZeroGivesEachOfItsFiles() {
        var types = ["Button", "CheckBox", "ColorWell", "ComboBox", "Label", "NumericField",
                     "ProgressBar", "Slider", "TextArea", "TextField", "Title"]
        for (var i = 0; i < types.length; ++i) {
            var control = make("import TesselUI 1.0", types[i])
            verify(control, types[i])
            control.destroy()
        }
        var button = make("import TesselUI 1.0", "Button")
        compare(button.implicitHeight, 30)
        var title = make("import TesselUI 1.0", "Title")
        compare(title.font.pixelSize, 26)
        compare(title.bottomPadding, 15)
        button.destroy(); title.destroy()
        var ui = Qt.createQmlObject("import QtQuick 2.9\nimport TesselUI 1.0\n"
                                    + "QtObject { property var ui: Ui }", test)
        verify(ui.ui)
        ui.destroy()
    }

    function test_twoXOnlyTypesAreMissingInOneZero() {
        var types = ["ClassicCheckBox", "CustomEditableComboBox"]
        for (var i = 0; i < types.length; ++i) {
            var failed = false
            try {
                make("import TesselUI 1.0", types[i])
            } catch (error) {
                failed = true
            }
            verify(failed, types[i])
        }
    }

    function test_compositesOfOneZero() {
        var types = ["FilePicker", "LabelColorWell", "LabelComboBox", "LabelNumericField",
                     "SliderNumericField"]
        for (var i = 0; i < types.length; ++i) {
            var composite = make("import TesselUI.Composite 1.0", types[i])
            verify(composite.implicitHeight > 0, types[i])
            composite.destroy()
        }
        var row = make("import TesselUI.Composite 1.0", "SliderNumericField")
        compare(row.verticalSpacing, 3)
        compare(row.orientation, Qt.Horizontal)
        row.destroy()
    }

    function test_twoZeroComboBoxEditsWithTheOneZeroField() {
        var box = make("import TesselUI 2.0", "ComboBox")
        compare(box.contentItem.font.pixelSize, 12)
        compare(box.contentItem.objectName, "editor")
        // The 1.0 field's own signal, which the 2.x fields do not declare.
        verify(box.contentItem.ignored !== undefined)
        box.destroy()
    }
}
