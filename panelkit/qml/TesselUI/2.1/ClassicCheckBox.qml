// ClassicCheckBox of TesselUI 2.1: a square box at the left of its text, with a check mark when
// checked and a small square when partially checked. inverted: a dark box with a yellow mark.
// Sync: follows syncSource[syncProperty] and writes `checked` back.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 2.1
import "../shared/Rules.js" as Rules
import TesselUI 2.0 as Light

T.CheckBox {
    id: control

    property bool inverted: false
    property var syncSource
    property string syncProperty
    readonly property var syncValue: Rules.boundValue(syncSource, syncProperty)

    onSyncValueChanged: Rules.takeSyncValue(control, "checked")
    onCheckedChanged: Rules.giveSyncValue(control, checked)
    Component.onCompleted: Rules.takeSyncValue(control, "checked")

    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 16
    padding: 0
    spacing: 8
    text: "checkbox"
    font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
    font.pixelSize: 12

    contentItem: Light.Label {
        leftPadding: 16 + control.spacing
        text: control.text
        font: control.font
        verticalAlignment: Text.AlignVCenter
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.0
    }

    indicator: Rectangle {
        objectName: "indicator"
        width: 16
        height: 16
        radius: 4
        x: control.leftPadding
        y: (control.height - height) / 2
        color: !control.enabled ? "#E1E2E5"
             : control.inverted ? (control.pressed ? "#202028" : "#303038")
             : control.checkState !== Qt.Unchecked
               ? (control.pressed ? Theme.gCheckBoxCheckedPressedBackgroundColor
                                  : Theme.gCheckBoxCheckedBackgroundColor)
             : control.pressed ? "#202028" : "#303038"

        Image {
            objectName: "checkMark"
            anchors.centerIn: parent
            visible: control.checkState === Qt.Checked
            source: control.inverted ? "resources/classic-checkbox-check-orange.png"
                                     : "resources/classic-checkbox-check-white.png"
        }
        Rectangle {
            objectName: "partialMark"
            anchors.centerIn: parent
            width: 6
            height: 6
            radius: 1
            visible: control.checkState === Qt.PartiallyChecked
            color: control.inverted ? Theme.gSelectionBackgroundColor : "#FFFFFF"
        }
    }
}
