// ClassicCheckBox of TesselUI 2.0: a square box at the left of its text, with a check mark when
// checked and a small square when partially checked. inverted: a white box with a coloured mark.
// Sync: follows syncSource[syncProperty] and writes `checked` back.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 2.0
import "../shared/Rules.js" as Rules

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

    contentItem: Label {
        leftPadding: 16 + control.spacing
        text: control.text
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
             : control.inverted ? (control.pressed ? "#E8E8E8" : "#FFFFFF")
             : control.checkState !== Qt.Unchecked ? (control.pressed ? "#7aa024" : "#92be2c")
             : control.pressed ? "#E0E2E4" : "#ECEEF2"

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
