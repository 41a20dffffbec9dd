// CustomEditableComboBox of TesselUI 2.1: a TextField with a drop-down button at its right end.
// The page shows its own menu: a click on the button, or Down in the field, emits
// aboutToShowMenu with the global position of the button's or the field's bottom-left corner.
import QtQuick 2.9
import TesselUI 2.1

TextField {
    id: control

    signal aboutToShowMenu(var pos)

    rightPadding: 32

    Keys.onDownPressed: aboutToShowMenu(control.mapToGlobal(0, control.height))

    Rectangle {
        id: button
        objectName: "menuButton"
        x: control.width - width
        y: (control.height - height) / 2
        width: 24
        height: 24
        radius: 4
        color: !control.enabled || area.pressed ? "#E1E2E6"
             : area.containsMouse || control.activeFocus ? "#F2F3F6" : "#ECEEF2"

        Rectangle {
            width: parent.width / 2
            height: parent.height
            color: parent.color
        }
        Image {
            anchors.centerIn: parent
            source: control.enabled ? "resources/combo-indicator-enabled.png"
                                    : "resources/combo-indicator-disabled.png"
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: control.aboutToShowMenu(button.mapToGlobal(0, button.height))
        }
    }
}
