// The Dynamic Texts page: the document's text frames, filtered by a query and by kind, and an
// editor for the current frame's format with the variables menu, a preview of the expanded
// format, and the buttons that make the frame dynamic ("Set") or static ("Reset") at once.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

FocusScope {
    id: page

    property var controller: app.controller
    property int overrideHeight: 750

    readonly property bool hasCurrent: list.currentIndex >= 0

    // Fills the editor from a shown row, or empties it for none.
    function showElement(row) {
        var element = row >= 0 ? controller.elementAt(row) : ({})
        if (element.name === undefined) {
            formatArea.text = ""
            previewArea.text = ""
            return
        }
        formatArea.text = element.format
        previewArea.text = element.dynamic ? element.content : ""
    }

    // Sends the current frame's new state. The filter may take the frame out of the list: the
    // editor then follows the row that is current now, so that it never holds a frame's format
    // while another one is current.
    function update(set, format) {
        var row = list.currentIndex
        if (row < 0)
            return
        var shown = list.count
        var element = controller.updateElement(row, set, format)
        if (list.count !== shown) {
            list.forceLayout()
            showElement(list.currentIndex)
        } else if (set) {
            previewArea.text = element.content !== undefined ? element.content : ""
        } else {
            formatArea.text = ""
            previewArea.text = ""
        }
    }

    function insertVariable(name) {
        formatArea.insert(formatArea.cursorPosition, "{" + name + "}")
        formatArea.forceActiveFocus()
    }

    // One submenu per group, in the order the groups first come in the table.
    function showVariablesMenu() {
        var groups = []
        var items = {}
        controller.variables.forEach(function (variable) {
            if (items[variable.group] === undefined) {
                items[variable.group] = []
                groups.push(variable.group)
            }
            items[variable.group].push({
                name: variable.name + " - " + variable.description,
                action: function () { page.insertVariable(variable.name) }
            })
        })
        var point = variablesButton.mapToGlobal(0, variablesButton.height)
        Ui.showPopupMenu(point.x, point.y, groups.map(function (group) {
            return { type: "submenu", name: group, items: items[group] }
        }))
    }

    Component.onCompleted: {
        if (list.count > 0)
            list.currentIndex = 0
        showElement(list.currentIndex)
        list.forceActiveFocus()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 16

            InputLine {
                id: filter
                objectName: "filter"
                Layout.fillWidth: true
                title: "Filter"
                labelWidth: 40
                placeholder: ""
                syncSource: page.controller
                syncProperty: "query"

                Keys.onUpPressed: list.moveCurrent(-1)
                Keys.onDownPressed: list.moveCurrent(1)
            }
            ComboBox {
                objectName: "elementsToShow"
                Layout.preferredWidth: 150
                model: ["All", "Selected", "Unselected", "Dynamic", "Static"]
                syncSource: page.controller
                syncProperty: "elementsToShow"
            }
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
                activeFocusOnTab: true
                boundsBehavior: Flickable.StopAtBounds
                model: page.controller.model
                delegate: DynamicTextsDelegate {}
                headerPositioning: ListView.OverlayHeader
                header: listHeader
                ScrollBar.vertical: ListScrollBar {}

                function moveCurrent(step) {
                    forceActiveFocus()
                    if (count === 0)
                        return
                    currentIndex = currentIndex < 0 ? 0
                                                    : Math.max(0, Math.min(count - 1,
                                                                           currentIndex + step))
                }

                onCurrentIndexChanged: page.showElement(currentIndex)
                // A row leaving the list may hand its place to the next one under the same index.
                onCurrentItemChanged: page.showElement(currentIndex)

                // The empty area below the rows.
                MouseArea {
                    parent: list
                    anchors.fill: parent
                    z: -1
                    onClicked: {
                        list.currentIndex = -1
                        list.forceActiveFocus()
                    }
                }

                Label {
                    objectName: "emptyList"
                    parent: list
                    anchors.centerIn: parent
                    visible: list.count === 0
                    text: "No text items found"
                }
            }

            Component {
                id: listHeader

                Rectangle {
                    objectName: "listHeader"
                    z: 2
                    width: list.width
                    height: 24
                    color: "#201E24"

                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 16

                        HeaderTitle {
                            width: 150
                            text: "Name"
                        }
                        HeaderTitle {
                            width: parent.width - 150 - 64 - 64 - 3 * parent.spacing
                            text: "Content"
                        }
                        HeaderTitle {
                            width: 64
                            text: "Selected"
                            horizontalAlignment: Text.AlignHCenter
                        }
                        HeaderTitle {
                            width: 64
                            text: "Dynamic"
                            horizontalAlignment: Text.AlignHCenter
                        }
                    }
                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 1
                        color: "#303138"
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 210
            Layout.maximumHeight: 210
            enabled: page.hasCurrent
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true

                // The two areas share the column's height equally, whatever their texts.
                ScrollView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: 1
                    clip: true
                    ScrollBar.vertical.policy: ScrollBar.vertical.size > 0 && ScrollBar.vertical.size < 1.0
                                               ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded

                    TextArea {
                        id: formatArea
                        // As tall as its text: the scroll view gives it the rest.
                        implicitHeight: contentHeight + topPadding + bottomPadding
                        objectName: "format"
                        wrapMode: TextEdit.Wrap
                        readOnly: !page.hasCurrent
                    }
                }
                Label {
                    text: "Content preview"
                }
                ScrollView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: 1
                    clip: true
                    ScrollBar.vertical.policy: ScrollBar.vertical.size > 0 && ScrollBar.vertical.size < 1.0
                                               ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded

                    TextArea {
                        id: previewArea
                        // As tall as its text: the scroll view gives it the rest.
                        implicitHeight: contentHeight + topPadding + bottomPadding
                        objectName: "preview"
                        wrapMode: TextEdit.Wrap
                        readOnly: true
                    }
                }
            }
            ColumnLayout {
                // Its buttons fill its width, not the row's.
                Layout.fillWidth: false
                Layout.preferredWidth: 80
                Layout.fillHeight: true

                EditorButton {
                    id: variablesButton
                    objectName: "variablesButton"
                    text: "{...}"
                    onClicked: page.showVariablesMenu()
                }
                EditorButton {
                    objectName: "copyContentButton"
                    text: "Copy content"
                    onClicked: formatArea.text = controller.elementAt(list.currentIndex).content
                }
                Item {
                    Layout.fillHeight: true
                }
                EditorButton {
                    objectName: "previewButton"
                    text: "Preview"
                    onClicked: previewArea.text = controller.preview(formatArea.text)
                }
                Item {
                    Layout.fillHeight: true
                }
                EditorButton {
                    objectName: "setButton"
                    text: "Set"
                    onClicked: page.update(true, formatArea.text)
                }
                EditorButton {
                    objectName: "resetButton"
                    text: "Reset"
                    onClicked: page.update(false, "")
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
            Layout.topMargin: 8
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
                objectName: "commitButton"
                text: "Commit"
                Layout.preferredWidth: 100
                onClicked: {
                    if (page.controller.commit())
                        app.quit()
                }
            }
        }
    }

    component HeaderTitle: Text {
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.pixelSize: 10
        font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
    }

    component EditorButton: Button {
        Layout.fillWidth: true
        Layout.preferredHeight: 24
        font.pixelSize: 10
        padding: 4
        leftPadding: 4
        rightPadding: 4
    }
}
