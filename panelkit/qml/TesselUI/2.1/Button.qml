// Button of TesselUI 2.1: a rounded dark button whose background turns to the theme's yellow when
// focused, hovered or pressed; the text darkens to stay readable on it.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 2.1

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
    font.bold: false

    contentItem: Text {
        text: control.text
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: !control.enabled ? "#3a3a42"
                                : (control.activeFocus || control.pressed || control.hovered)
                                  ? "#1e1e23" : "white"
    }

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 32
        radius: 4
        color: !control.enabled ? "#202028"
             : control.pressed ? Theme.gButtonFocusedPressedBackgroundColor
             : control.hovered ? Theme.gButtonFocusedHoveredBackgroundColor
             : control.activeFocus ? Theme.gButtonFocusedBackgroundColor
             : "#3A3A42"
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: Qt.NoButton
    }
}
