// ColorWell of TesselUI 2.0 (also what 2.1 pages get): a small rounded swatch of `color`; a click
// opens the colour dialog of Ui and takes the chosen colour. Sync: follows
// syncSource[syncProperty] and writes the colour back. The signal accepted() is declared for the
// composites; the well does not emit it.
import QtQuick 2.9
import TesselUI 2.0

Button {
    id: control

    property color color
    property var syncSource
    property string syncProperty
    readonly property var syncValue: syncSource !== undefined && syncSource !== null
                                     && syncProperty !== "" ? syncSource[syncProperty] : undefined

    signal accepted()

    function sameColor(a, b) {
        return String(Qt.darker(a, 1.0)) === String(Qt.darker(b, 1.0))
    }
    function applySyncValue() {
        if (syncValue !== undefined && !sameColor(syncValue, color))
            color = syncValue
    }
    onSyncValueChanged: applySyncValue()
    onColorChanged: {
        if (syncValue !== undefined && !sameColor(syncSource[syncProperty], color))
            syncSource[syncProperty] = color
    }
    Component.onCompleted: applySyncValue()

    text: ""
    implicitWidth: 24
    implicitHeight: 24
    onClicked: {
        var chosen = Ui.openColorDialog(control.color)
        if (chosen !== undefined)
            control.color = chosen
    }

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
