// CheckBox of TesselUI 1.0: a bitmap box at the left of its label (centred without a text),
// "resources/checkbox-<check state>[-<state>].png" with the state disabled, pressed or hover.
// Sync: follows syncSource[syncProperty] and writes `checked` back.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 1.0
import "../shared/Rules.js" as Rules

T.CheckBox {
    id: control

    property var syncSource
    property string syncProperty
    readonly property var syncValue: Rules.boundValue(syncSource, syncProperty)

    onSyncValueChanged: Rules.takeSyncValue(control, "checked")
    onCheckedChanged: Rules.giveSyncValue(control, checked)
    Component.onCompleted: Rules.takeSyncValue(control, "checked")

    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Theme.gCheckBoxHeight
    padding: 0
    spacing: 6
    text: "checkbox"
    font: Rules.themeFont(Theme.gLabelFont)

    indicator: Image {
        objectName: "indicator"
        readonly property string checkState: control.checkState === Qt.Checked ? "checked"
                                           : control.checkState === Qt.PartiallyChecked
                                             ? "indeterminate" : "unchecked"
        readonly property string controlState: !control.enabled ? "disabled"
                                               : control.pressed ? "pressed"
                                               : control.hovered ? "hover" : ""
        width: Theme.gCheckBoxHeight
        height: Theme.gCheckBoxHeight
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding
                                            : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        source: "resources/checkbox-%1%2%3.png".arg(checkState)
                .arg(controlState !== "" ? "-" : "").arg(controlState)
    }

    contentItem: Label {
        leftPadding: control.indicator && !control.mirrored
                     ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored
                      ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        verticalAlignment: Text.AlignVCenter
    }
}
