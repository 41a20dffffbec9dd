// The Select By Name page: the search query over the document's element tree, each element with
// a check box. Highlighted rows (click, Control-click, Shift-click, Shift with the arrows) get
// their check marks together; the commit selects every checked element, shown or not.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

FocusScope {
    id: page

    property var controller: app.controller

    function commit() {
        commitButton.forceActiveFocus()
        if (controller.commit())
            app.quit()
    }

    function selectAll() {
        controller.model.selectRange(0, list.count - 1)
    }

    Keys.onReturnPressed: commit()
    Keys.onEnterPressed: commit()
    Keys.onPressed: {
        if (event.matches(StandardKey.SelectAll)) {
            selectAll()
            event.accepted = true
        }
    }

    Component.onCompleted: {
        if (controller.model.rowCount() > 0) {
            list.currentIndex = 0
            controller.model.selectSingle(0)
        }
        query.forceActiveFocus()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        InputLine {
            id: query
            objectName: "query"
            Layout.fillWidth: true
            Layout.topMargin: 8
            title: "Search query"
            placeholder: ""
            syncSource: page.controller
            syncProperty: "query"
            focus: true

            Keys.onUpPressed: list.moveCurrent(-1, event.modifiers & Qt.ShiftModifier)
            Keys.onDownPressed: list.moveCurrent(1, event.modifiers & Qt.ShiftModifier)
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: "#201E24"
            radius: 3

            ListView {
                id: list
                objectName: "list"
                anchors.fill: parent
                anchors.margins: 2
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: false
                model: page.controller.model
                delegate: SelectDelegate {}
                ScrollBar.vertical: ListScrollBar {}

                // The row a Shift-click extends from; -1 before the first click.
                property int lastClicked: -1

                // Up and Down: the neighbouring row becomes current and takes the focus.
                function moveCurrent(step, extend) {
                    if (count === 0)
                        return
                    var previous = currentIndex
                    var next = previous < 0 ? 0 : Math.max(0, Math.min(count - 1, previous + step))
                    currentIndex = next
                    if (extend && previous >= 0)
                        model.selectRange(previous, next)
                    else
                        model.selectSingle(next)
                    lastClicked = next
                    if (currentItem)
                        currentItem.forceActiveFocus()
                }

                Keys.onUpPressed: moveCurrent(-1, event.modifiers & Qt.ShiftModifier)
                Keys.onDownPressed: moveCurrent(1, event.modifiers & Qt.ShiftModifier)

                // The empty area below the rows.
                MouseArea {
                    parent: list
                    anchors.fill: parent
                    z: -1
                    onClicked: {
                        list.currentIndex = -1
                        list.lastClicked = -1
                        if (mouse.modifiers === Qt.NoModifier)
                            page.controller.model.selectSingle(-1)
                    }
                }
            }
        }
        Label {
            objectName: "error"
            Layout.fillWidth: true
            visible: page.controller.error !== ""
            text: page.controller.error
            wrapMode: Text.WordWrap
            color: "#ed1d24"
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Banner {
                Layout.fillWidth: true
                Layout.preferredHeight: 32
            }
            Button {
                objectName: "cancelButton"
                text: "Cancel"
                onClicked: app.quit()
            }
            Button {
                id: commitButton
                objectName: "commitButton"
                text: "Commit"
                Layout.preferredWidth: 100
                onClicked: page.commit()
            }
        }
    }
}
