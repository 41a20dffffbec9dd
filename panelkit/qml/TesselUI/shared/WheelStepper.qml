// Steps a numeric field with the mouse wheel while the field has the focus; otherwise the wheel
// goes on to the view around it.
import QtQuick 2.9

MouseArea {
    property Item field

    anchors.fill: parent
    acceptedButtons: Qt.NoButton
    onWheel: {
        if (!field.activeFocus || wheel.angleDelta.y === 0) {
            wheel.accepted = false
            return
        }
        field.stepBy(wheel.angleDelta.y > 0 ? 1 : -1)
    }
}
