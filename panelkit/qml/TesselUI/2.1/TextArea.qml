// TextArea of TesselUI 2.1: a multi-line monospaced text on a dark square ground, with the text
// context menu and a word-wrapped placeholder.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 2.1
import "../1.0" as Internal

T.TextArea {
    id: control

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            background ? background.implicitWidth : 0)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             background ? background.implicitHeight : 0)
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    selectByMouse: true
    font.family: Theme.availableFontName(["Courier New", "Courier", "Fixed", "monospace"]) || Qt.application.font.family
    font.pixelSize: 12
    color: enabled ? "#8d8e8d" : "#BABCC2"
    selectionColor: activeFocus ? Theme.gSelectionBackgroundColor : "#DDD"
    selectedTextColor: activeFocus ? Theme.gSelectionTextColor : Theme.gLabelColor

    Text {
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: "#C8CACF"
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: control.verticalAlignment
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        visible: !control.length && !control.preeditText
                 && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    Internal.TextContextMenu {
        target: control
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 150
        color: control.enabled ? "#212126" : "#202028"
        border.width: 1
        border.color: control.enabled ? "#000000" : "#202028"
    }
}
