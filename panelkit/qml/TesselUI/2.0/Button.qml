// Button of TesselUI 2.0: a rounded grey button with bold white text that turns green when
// focused; hovering and pressing change its shade.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 2.0

T.Button {
    id: control

    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 32
    leftPadding: 16
    rightPadding: 16
    topPadding: 4
    bottomPadding: 4
    text: "button"
    font.family: Theme.availableFontName(["Arial", "Helvetica", "Verdana"]) || Qt.application.font.family
    font.pixelSize: 12
    font.bold: true

    contentItem: Text {
        text: control.text
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: "white"
    }

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 32
        radius: 4
        color: !control.enabled ? "#E1E2E6"
             : control.pressed ? (control.activeFocus ? "#7aa024" : "#838996")
             : control.hovered ? (control.activeFocus ? "#a4d33c" : "#9CA2B0")
             : control.activeFocus ? "#92be2c" : "#9198A7"
    }
}
