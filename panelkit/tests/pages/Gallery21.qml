import QtQuick 2.9
import TesselUI 2.1
import TesselUI.Composite 2.1

// Every control of TesselUI 2.1 (and the 2.0 ones that 2.1 pages use) on the dark ground of the
// application's pages.
Rectangle {
    width: 640
    height: 480
    color: "#2b2b31"

    Column {
        x: 16
        y: 16
        spacing: 10
        width: 290

        Title { text: "Title"; color: "white" }
        Label { text: "Label" }
        Row {
            spacing: 8
            Button { text: "Button" }
            Button { text: "Focused"; focus: true }
            Button { text: "Disabled"; enabled: false }
        }
        CheckBox { objectName: "checked"; width: 200; text: "Switch on"; checked: true }
        CheckBox { width: 200; text: "Switch off" }
        CheckBox { width: 200; text: "Partly"; tristate: true; checkState: Qt.PartiallyChecked }
        Row {
            spacing: 16
            ClassicCheckBox { text: "Classic"; checked: true }
            ClassicCheckBox { text: "Inverted"; checked: true; inverted: true }
            ClassicCheckBox { text: "Off" }
        }
        ComboBox { width: 200; model: ["First entry", "Second entry"] }
        ComboBox { width: 200; editable: true; model: ["Editable"] }
        CustomEditableComboBox { width: 200; text: "Custom" }
    }

    Column {
        x: 330
        y: 16
        spacing: 10
        width: 290

        TextField { width: 200; text: "Text field" }
        TextField { width: 200; placeholderText: "Placeholder" }
        NumericField { width: 120; text: "12.5" }
        TextArea { width: 260; height: 60; text: "Text area\nsecond line" }
        ProgressBar { width: 260; value: 0.6 }
        ProgressBar { width: 260; indeterminate: true }
        Slider { width: 260; value: 0.3 }
        LabelNumericField { width: 260; title: "Width"; units: "mm"; text: "210.00" }
        SliderNumericField { width: 260; title: "Opacity"; units: "%" }
        ColorWell { color: "#3d8fd1" }
    }
}
