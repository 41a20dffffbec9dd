// TextArea of TesselUI 1.0: multi-line text in the theme's text-area font on a square light
// ground; Tab or Backtab selects all, losing the focus deselects; the text context menu.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 1.0
import "../shared/Rules.js" as Rules

T.TextArea {
    id: control

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            background ? background.implicitWidth : 0)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             background ? background.implicitHeight : 0)
    leftPadding: 2
    rightPadding: 6
    topPadding: 2
    bottomPadding: 2
    selectByMouse: true
    font: Rules.themeFont(Theme.gTextAreaFont)
    color: enabled ? Theme.gTextAreaColorEnabled : Theme.gTextAreaColorDisabled
    selectionColor: Theme.gSelectionBackgroundColor
    selectedTextColor: Theme.gSelectionTextColor

    onActiveFocusChanged: Rules.focusChanged(control, false)

    TextContextMenu {
        target: control
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 150
        color: control.enabled ? Theme.gTextAreaBackgroundEnabled
                               : Theme.gTextAreaBackgroundDisabled
    }
}
