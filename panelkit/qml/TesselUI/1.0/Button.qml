// Button of TesselUI 1.0: a square button with bold white text; the theme gives its colours for
// each state, in orange while it has the focus.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 1.0
import "../shared/Rules.js" as Rules

T.Button {
    id: control

    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Theme.gButtonHeight
    leftPadding: Theme.gButtonPaddingH
    rightPadding: Theme.gButtonPaddingH
    text: "button"
    font: Rules.themeFont(Theme.gButtonFont)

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
        implicitHeight: Theme.gButtonHeight
        color: !control.enabled ? Theme.gButtonColorDisabled
             : control.pressed ? (control.activeFocus ? Theme.gButtonColorPressedFocused
                                                      : Theme.gButtonColorPressed)
             : control.hovered ? (control.activeFocus ? Theme.gButtonColorHoverFocused
                                                      : Theme.gButtonColorHover)
             : control.activeFocus ? Theme.gButtonColorEnabledFocused : Theme.gButtonColorEnabled
    }
}
