// The labelled numeric rows of TesselUI 2.1 on the pages' dark ground, with and without units;
// their titles, numbers and units have no descenders, so each ends on its baseline.
import QtQuick 2.9
import TesselUI 2.1
import TesselUI.Composite 2.1

Rectangle {
    color: "#303038"

    Column {
        x: 16
        y: 16
        width: 300
        spacing: 24

        LabelNumericField {
            objectName: "labelField"
            width: parent.width
            title: "Rows limit"
            precision: 0
            text: "0"
        }
        LabelNumericField {
            objectName: "labelFieldWithUnits"
            width: parent.width
            title: "Diameter"
            units: "mm"
            precision: 0
            text: "130"
        }
        SliderNumericField {
            objectName: "sliderField"
            width: parent.width
            title: "Limit"
            precision: 0
            text: "0"
        }
        SliderNumericField {
            objectName: "sliderFieldWithUnits"
            width: parent.width
            title: "Radius"
            units: "mm"
            precision: 0
            text: "10"
        }
    }
}
