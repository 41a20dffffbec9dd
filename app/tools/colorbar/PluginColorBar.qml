// The Color Bar page: the symbol, override colours, starting corner, orientation, wrapping limit,
// steps in the document's unit and repeats of the edited bar. Every change is sent to the plug-in,
// which rebuilds the bar in the document at once; Cancel undoes the whole run.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1
import TesselUI.Composite 2.1

FocusScope {
    id: page

    property int overrideHeight: 475
    property var controller: app.controller

    function commit() {
        commitButton.forceActiveFocus()
        if (controller.commit())
            app.quit()
    }

    component Title: Label {
        Layout.preferredWidth: 200
    }

    component LimitField: LabelNumericField {
        Layout.fillWidth: true
        from: 0
        to: 10000
        precision: 0
        step: 1
        syncSource: page.controller
    }

    component StepField: LabelNumericField {
        Layout.fillWidth: true
        units: page.controller.unitName
        from: -10000
        to: 10000
        precision: 3
        step: 0.1
        syncSource: page.controller
        syncValueScale: page.controller.unitScale
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            Title {
                text: "Symbol"
            }
            ComboBox {
                objectName: "symbol"
                Layout.fillWidth: true
                model: page.controller.symbols
                syncSource: page.controller
                syncProperty: "symbol"
                focus: true
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Title {
                text: "Override colors"
            }
            TextField {
                objectName: "colors"
                Layout.fillWidth: true
                placeholderText: "example: Cyan, Magenta, SpotInkName"
                placeholderTextColor: "#282830"
                syncSource: page.controller
                syncProperty: "colors"
                background: Rectangle {
                    color: "#3A3A42"
                    radius: 3
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Title {
                text: "Starting corner"
            }
            ComboBox {
                objectName: "corner"
                Layout.fillWidth: true
                model: ["Left Bottom", "Left Top", "Right Bottom", "Right Top"]
                syncSource: page.controller
                syncProperty: "corner"
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Title {
                text: "Color bar orientation"
            }
            ComboBox {
                objectName: "orientation"
                Layout.fillWidth: true
                model: ["Horizontal", "Vertical"]
                syncSource: page.controller
                syncProperty: "orientation"
            }
        }
        LimitField {
            objectName: "columns"
            title: "Columns limit"
            syncProperty: "columns"
            visible: page.controller.orientation === 0
        }
        LimitField {
            objectName: "rows"
            title: "Rows limit"
            syncProperty: "rows"
            visible: page.controller.orientation === 1
        }
        StepField {
            objectName: "hstep"
            title: "Horizontal step"
            syncProperty: "hstep"
        }
        StepField {
            objectName: "vstep"
            title: "Vertical step"
            syncProperty: "vstep"
        }
        LabelNumericField {
            objectName: "repeats"
            Layout.fillWidth: true
            title: "Repeats"
            from: 1
            to: 10000
            precision: 0
            step: 1
            syncSource: page.controller
            syncProperty: "repeats"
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
            linkColor: "#ed1d24"
            onLinkActivated: Ui.openWebLink(link)

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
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
