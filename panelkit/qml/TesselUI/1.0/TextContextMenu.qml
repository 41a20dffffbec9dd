// The right-button menu of the text controls of every generation: Cut, Copy, Paste and Select All
// for `target`, shown through Ui.showPopupMenu at the release point. Not part of the qmldir; the
// controls import this folder under the qualifier Internal.
import QtQuick 2.9
import TesselUI 1.0

MouseArea {
    id: area

    property Item target

    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    preventStealing: true

    onPressed: target.forceActiveFocus()
    onReleased: {
        var point = area.mapToItem(target, mouse.x, mouse.y)
        var global = target.mapToGlobal(point.x, point.y)
        var field = target
        Ui.showPopupMenu(global.x, global.y, [
            {
                name: qsTranslate("Main Menu", "Cut"),
                shortcut: StandardKey.Cut,
                enabled: field.selectedText.length > 0,
                action: function () { field.cut() }
            },
            {
                name: qsTranslate("Main Menu", "Copy"),
                shortcut: StandardKey.Copy,
                enabled: field.selectedText.length > 0,
                action: function () { field.copy() }
            },
            {
                name: qsTranslate("Main Menu", "Paste"),
                shortcut: StandardKey.Paste,
                enabled: field.canPaste,
                action: function () { field.paste() }
            },
            { type: "separator" },
            {
                name: qsTranslate("Main Menu", "Select All"),
                shortcut: StandardKey.SelectAll,
                enabled: field.text.length > 0,
                action: function () { field.selectAll() }
            }
        ])
    }
}
