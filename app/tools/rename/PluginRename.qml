// The Rename Everything page: the option to rename, the filter of its list, the replacement, the
// case conversion and the name template with its counter, and the list of each row's name and
// new name. A row's name can be typed over (F2, Return or a double click on the current row).
// Nothing is sent before "Commit", which renames the option's objects.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

FocusScope {
    id: page

    property int overrideWidth: 800
    property int overrideHeight: 600
    property var controller: app.controller

    function commit() {
        commitButton.forceActiveFocus()
        if (controller.commit())
            app.quit()
    }

    Component.onCompleted: {
        if (list.count > 0) {
            controller.model.selectSingle(0)
            list.currentIndex = 0
            list.forceActiveFocus()
        }
    }

    component CounterField: NumericField {
        Layout.preferredWidth: 50
        horizontalAlignment: TextInput.AlignHCenter
        precision: 0
        step: 1
        syncSource: page.controller
        background: Rectangle {
            color: "#212126"
            radius: 3
            border.color: "#000000"
            border.width: 0.5
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                Layout.preferredWidth: 120
                text: "Rename"
            }
            ComboBox {
                objectName: "mode"
                Layout.fillWidth: true
                model: page.controller.modes
                syncSource: page.controller
                syncProperty: "mode"
            }
        }
        InputLine {
            objectName: "filter"
            Layout.fillWidth: true
            title: "Filter items"
            placeholder: ""
            syncSource: page.controller
            syncProperty: "filter"
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            InputLine {
                objectName: "replaceWhat"
                Layout.fillWidth: true
                title: "Replace text"
                syncSource: page.controller
                syncProperty: "replaceWhat"
            }
            InputLine {
                objectName: "replaceWith"
                Layout.fillWidth: true
                title: "with"
                labelWidth: 40
                labelAlignment: Text.AlignHCenter
                syncSource: page.controller
                syncProperty: "replaceWith"
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                Layout.preferredWidth: 120
                text: "Case conversion"
            }
            ComboBox {
                objectName: "caseConversion"
                Layout.fillWidth: true
                model: page.controller.caseConversions
                syncSource: page.controller
                syncProperty: "caseConversion"
            }
        }
        RowLayout {
            id: templateRow
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 8
            InputLine {
                id: nameTemplate
                objectName: "nameTemplate"
                Layout.fillWidth: true
                title: "Name template"
                placeholder: "{name}"
                syncSource: page.controller
                syncProperty: "nameTemplate"
            }
            Label {
                Layout.preferredWidth: 70
                horizontalAlignment: Text.AlignRight
                text: "Base index"
            }
            CounterField {
                objectName: "baseIndex"
                from: 0
                to: 1000000
                syncProperty: "baseIndex"
            }
            Label {
                Layout.preferredWidth: 30
                horizontalAlignment: Text.AlignRight
                text: "Step"
            }
            CounterField {
                objectName: "step"
                from: -1000000
                to: 1000000
                syncProperty: "step"
            }
        }
        Label {
            Layout.preferredWidth: nameTemplate.width
            Layout.topMargin: -12
            Layout.rightMargin: 4
            horizontalAlignment: Text.AlignRight
            text: "Use {name} for source name and {#} for index, click \"?\" for more hints"
            textFormat: Text.PlainText
            color: "#555"
            font.pixelSize: 9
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
                focus: true
                activeFocusOnTab: true
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: false
                model: page.controller.model
                delegate: RenameDelegate {}
                ScrollBar.vertical: ListScrollBar {}

                // The row a Shift-click extends from; -1 before the first click.
                property int lastSelected: -1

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
                    lastSelected = next
                    if (currentItem)
                        currentItem.forceActiveFocus()
                }

                Keys.onUpPressed: moveCurrent(-1, event.modifiers & Qt.ShiftModifier)
                Keys.onDownPressed: moveCurrent(1, event.modifiers & Qt.ShiftModifier)
                Keys.onPressed: {
                    // Any other key goes on to the page.
                    event.accepted = event.matches(StandardKey.SelectAll)
                    if (event.accepted)
                        model.selectRange(0, count - 1)
                }

                // The empty area below the rows.
                MouseArea {
                    parent: list
                    anchors.fill: parent
                    z: -1
                    onClicked: {
                        list.currentIndex = -1
                        list.lastSelected = -1
                        if (mouse.modifiers === Qt.NoModifier)
                            page.controller.model.selectSingle(-1)
                        list.forceActiveFocus()
                    }
                }
            }
        }
        CheckBox {
            objectName: "renameSelected"
            text: "Rename only items selected above"
            syncSource: page.controller
            syncProperty: "renameSelected"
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
