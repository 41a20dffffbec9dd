import QtQuick 2.9
import TesselUI 1.0
import TesselUI.Composite 1.0

// Every control and composite of TesselUI 1.0, normal, disabled, checked and editable, on a white
// ground.
Rectangle {
    width: 640
    height: 480
    color: "white"

    Column {
        x: 16
        y: 16
        spacing: 8
        width: 290

        Title { text: "Title" }
        Label { text: "Label" }
        Label { text: "Disabled label"; enabled: false }
        Row {
            spacing: 8
            Button { text: "Button" }
            Button { text: "Focused"; focus: true }
            Button { text: "Off"; enabled: false }
        }
        Row {
            spacing: 12
            CheckBox { text: "Checked"; checked: true }
            CheckBox { text: "Unchecked" }
            CheckBox { text: "Partly"; tristate: true; checkState: Qt.PartiallyChecked }
        }
        Row {
            spacing: 12
            CheckBox { text: "Disabled"; enabled: false }
            CheckBox { text: "Disabled on"; checked: true; enabled: false }
        }
        Row {
            spacing: 8
            ComboBox { width: 130; model: ["Choice", "Other"] }
            ComboBox { width: 130; model: ["Editable", "Other"]; editable: true }
        }
        ComboBox { width: 130; model: ["Disabled"]; enabled: false }
        TextField { width: 200; text: "Text field" }
        TextField { width: 200; placeholderText: "Placeholder" }
        NumericField { width: 100; text: "12.5" }
        TextField { width: 200; text: "Disabled field"; enabled: false }
    }

    Column {
        x: 330
        y: 16
        spacing: 10
        width: 290

        Row {
            spacing: 8
            ColorWell { width: 60; color: "#3C8DDE" }
            ColorWell { width: 60; color: "#3C8DDE"; enabled: false }
        }
        ProgressBar { width: 250; value: 0.6 }
        ProgressBar { width: 250; value: 0.3; enabled: false }
        Slider { width: 250; value: 0.4 }
        Slider { width: 250; value: 0.7; enabled: false }
        TextArea { width: 250; height: 50; text: "Text area\nsecond line" }
        LabelNumericField { width: 250; title: "Width"; text: "12.00" }
        LabelColorWell { width: 250; title: "Colour"; color: "#E04718" }
        LabelComboBox { width: 250; title: "Kind"; model: ["One", "Two"] }
        SliderNumericField { width: 250; title: "Amount" }
        FilePicker { width: 250; title: "File"; files: ["/tmp/one.ai", "/tmp/two.ai"] }
    }
}
