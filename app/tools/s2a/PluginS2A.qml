// The Selection To Artboards page: grouping, naming and removal of the old artboards, and the
// four paddings in points. Every change is sent to the plug-in at once, which rebuilds the
// artboards in the document as the preview; Enter or Return anywhere commits.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

FocusScope {
    id: page

    property int overrideHeight: 350
    property var controller: app.controller

    function commit() {
        commitButton.forceActiveFocus()
        if (controller.commit())
            app.quit()
    }

    Keys.onReturnPressed: commit()
    Keys.onEnterPressed: commit()

    component PaddingField: NumericField {
        Layout.preferredWidth: 75
        precision: -1
        horizontalAlignment: TextInput.AlignHCenter
        color: "white"
        syncSource: page.controller
        background: Rectangle {
            color: "#212126"
            radius: 4
        }
    }

    component Caption: Label {
        Layout.preferredWidth: 75
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 10
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        CheckBox {
            objectName: "groupOverlappingElements"
            text: "Group overlapping elements"
            syncSource: page.controller
            syncProperty: "groupOverlappingElements"
            focus: true
        }
        CheckBox {
            objectName: "nameAfterElement"
            text: "Name artboards after selected elements"
            syncSource: page.controller
            syncProperty: "nameAfterElement"
        }
        CheckBox {
            objectName: "removeOldArtboards"
            text: "Remove existing artboards"
            syncSource: page.controller
            syncProperty: "removeOldArtboards"
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 6
            columnSpacing: 16
            rowSpacing: 4

            Label {
                Layout.fillWidth: true
                text: "Padding"
            }
            PaddingField {
                objectName: "paddingLeft"
                syncProperty: "paddingLeft"
            }
            PaddingField {
                objectName: "paddingTop"
                syncProperty: "paddingTop"
            }
            PaddingField {
                objectName: "paddingRight"
                syncProperty: "paddingRight"
            }
            PaddingField {
                objectName: "paddingBottom"
                syncProperty: "paddingBottom"
            }
            Label {
                text: "pt"
            }

            Label {
                text: ""
            }
            Caption {
                text: "left"
            }
            Caption {
                text: "top"
            }
            Caption {
                text: "right"
            }
            Caption {
                text: "bottom"
            }
            Label {
                text: ""
            }
        }
        Item {
            Layout.fillHeight: true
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
