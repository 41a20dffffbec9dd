// ColorWell of TesselUI 2.0 (also what 2.1 pages get): a small rounded swatch of `color`; a click
// opens the colour dialog of Ui and takes the chosen colour. Sync: follows
// syncSource[syncProperty] and writes the colour back. The signal accepted() is declared for the
// composites; the well does not emit it.
import QtQuick 2.9
import TesselUI 2.0
import "../shared/Rules.js" as Rules

Button {
    id: control

    property color color
    property var syncSource
    property string syncProperty
    readonly property var syncValue: Rules.boundValue(syncSource, syncProperty)

    signal accepted()

    onSyncValueChanged: Rules.takeSyncValue(control, "color", Rules.sameColor)
    onColorChanged: Rules.giveSyncValue(control, color, Rules.sameColor)
    Component.onCompleted: Rules.takeSyncValue(control, "color", Rules.sameColor)

    text: ""
    implicitWidth: 24
    implicitHeight: 24
    onClicked: Rules.chooseColor(control, Ui)

    contentItem: Item {}
    background: Rectangle {
        implicitWidth: 24
        implicitHeight: 24
        radius: 4
        color: control.enabled ? control.color : "#E1E2E6"
        border.width: 2
        border.color: control.enabled ? "#9198A7" : "#E1E2E6"
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: Qt.NoButton
    }
}
