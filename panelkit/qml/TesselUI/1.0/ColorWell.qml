// ColorWell of TesselUI 1.0: a square 1.0 button filled with `color` and framed in the theme's
// border; a click opens the colour dialog of Ui and takes the chosen colour. Sync: follows
// syncSource[syncProperty] and writes the colour back. accepted() is declared for the composites;
// the well does not emit it.
import QtQuick 2.9
import TesselUI 1.0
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
    onClicked: Rules.chooseColor(control, Ui)

    contentItem: Item {}
    background: Rectangle {
        implicitWidth: 40
        implicitHeight: Theme.gButtonHeight
        color: control.enabled ? control.color : Theme.gColorWellDisabled
        border.width: Theme.gColorWellBorderWidth
        border.color: control.enabled ? Theme.gColorWellBorderColor
                                      : Theme.gColorWellBorderColorDisabled
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: Qt.NoButton
    }
}
