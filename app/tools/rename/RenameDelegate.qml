// One row of the Rename Everything list: the object's name (or the name typed for it, in bold
// white) and its new name. F2, Return, Enter or a double click on the current row's name edit the
// typed name; Delete and Backspace drop it, so the row uses its listed name again.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 2.1

Rectangle {
    id: row
    objectName: "row" + index

    readonly property ListView list: ListView.view
    readonly property bool highlighted: model.selected
    readonly property bool typed: model.override !== ""
    readonly property real columnWidth: (width - 2 * 8 - 50) / 2
    property bool editing: false

    width: list ? list.width : 0
    height: 24
    radius: 3
    color: highlighted ? Theme.gSelectionBackgroundColor : "transparent"

    function makeCurrent() {
        list.lastSelected = index
        list.currentIndex = index
        row.forceActiveFocus()
    }

    function startEditing() {
        if (editing)
            return
        editor.text = model.override
        editing = true
        editor.selectAll()
        editor.forceActiveFocus()
    }

    // Ends editing; a kept text that differs becomes the row's typed name.
    function finishEditing(keep, takeFocus) {
        if (!editing)
            return
        editing = false
        if (keep && editor.text !== model.override)
            model.override = editor.text
        if (takeFocus)
            row.forceActiveFocus()
    }

    Keys.onPressed: {
        switch (event.key) {
        case Qt.Key_F2:
        case Qt.Key_Return:
        case Qt.Key_Enter:
            startEditing()
            event.accepted = true
            break
        case Qt.Key_Delete:
        case Qt.Key_Backspace:
            model.override = ""
            event.accepted = true
            break
        default:
            event.accepted = false
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (mouse.modifiers & Qt.ControlModifier)
                list.model.toggleSelection(index)
            else if ((mouse.modifiers & Qt.ShiftModifier) && list.lastSelected >= 0)
                list.model.selectRange(list.lastSelected, index)
            else
                list.model.selectSingle(index)
            row.makeCurrent()
        }
        onDoubleClicked: {
            if (row.ListView.isCurrentItem && source.contains(mapToItem(source, mouse.x, mouse.y)))
                row.startEditing()
        }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        Item {
            width: row.columnWidth
            height: parent.height

            Text {
                id: source
                objectName: "from"
                anchors.fill: parent
                visible: !row.editing
                text: row.typed ? model.override : model.from
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                font.bold: row.typed
                font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
                font.pixelSize: 12
                color: row.highlighted ? Theme.gSelectionTextColor
                                       : row.typed ? "#fff" : Theme.gLabelColor
            }
            T.TextField {
                id: editor
                objectName: "editor"
                anchors.fill: parent
                visible: row.editing
                leftPadding: 4
                rightPadding: 4
                verticalAlignment: TextInput.AlignVCenter
                color: "#fff"
                selectionColor: Theme.gSelectionBackgroundColor
                selectedTextColor: Theme.gSelectionTextColor
                selectByMouse: true
                font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
                font.pixelSize: 12
                background: Rectangle {
                    color: "#212126"
                    radius: 3
                }

                Keys.onPressed: {
                    switch (event.key) {
                    case Qt.Key_Return:
                    case Qt.Key_Enter:
                    case Qt.Key_Tab:
                    case Qt.Key_Backtab:
                        row.finishEditing(true, true)
                        event.accepted = true
                        break
                    case Qt.Key_Escape:
                        row.finishEditing(false, true)
                        event.accepted = true
                        break
                    default:
                        event.accepted = false
                    }
                }
                onEditingFinished: row.finishEditing(true, false)
            }
        }
        Text {
            objectName: "arrow"
            width: 50 - 2 * 8
            height: parent.height
            text: "\u2192"
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
            font.pixelSize: 12
            color: row.highlighted ? Theme.gSelectionTextColor : Theme.gLabelColor
        }
        Text {
            objectName: "to"
            width: row.columnWidth
            height: parent.height
            text: model.to
            elide: Text.ElideMiddle
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
            font.pixelSize: 12
            color: row.highlighted ? Theme.gSelectionTextColor : Theme.gLabelColor
        }
    }
}
