// CheckBox of TesselUI 2.1: a switch at the right end of its text. The knob sits right when
// checked, left when unchecked and in the middle, with a bar, when partially checked.
// color: the text colour. Sync: follows syncSource[syncProperty] and writes `checked` back.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 2.1
import "../shared/Rules.js" as Rules
import TesselUI 2.0 as Light

T.CheckBox {
    id: control

    property color color: Theme.gLabelColor
    property var syncSource
    property string syncProperty
    readonly property var syncValue: Rules.boundValue(syncSource, syncProperty)

    onSyncValueChanged: Rules.takeSyncValue(control, "checked")
    onCheckedChanged: Rules.giveSyncValue(control, checked)
    Component.onCompleted: Rules.takeSyncValue(control, "checked")

    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            contentItem.implicitWidth + spacing + indicator.width
                            + leftPadding + rightPadding)
    implicitHeight: 12
    padding: 0
    spacing: 6
    text: "checkbox"
    font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
    font.pixelSize: 12

    contentItem: Light.Label {
        text: control.text
        font: control.font
        color: control.color
        verticalAlignment: Text.AlignVCenter
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.0
    }

    indicator: Rectangle {
        id: bar
        objectName: "indicator"
        width: 20
        height: 12
        radius: 10
        x: Math.max(control.width - width - control.rightPadding,
                    control.contentItem.contentWidth + control.spacing + control.leftPadding)
        y: (control.height - height) / 2
        color: !control.enabled ? "#3A3A42"
             : control.checked ? (control.pressed ? Theme.gCheckBoxCheckedPressedBackgroundColor
                                                  : Theme.gCheckBoxCheckedBackgroundColor)
             : control.pressed ? "#666A75" : "#9198A7"

        Rectangle {
            objectName: "knob"
            width: 8
            height: 8
            radius: 4
            y: 2
            x: control.checkState === Qt.Checked ? bar.width - width - 2
             : control.checkState === Qt.PartiallyChecked ? (bar.width - width) / 2 : 2
            color: control.enabled ? "#FFFFFF" : "#42424A"
            Behavior on x { NumberAnimation { duration: 100 } }

            Rectangle {
                objectName: "partialBar"
                width: 6
                height: 2
                radius: 1
                anchors.centerIn: parent
                color: bar.color
                opacity: control.checkState === Qt.PartiallyChecked ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 100 } }
            }
        }
    }
}
