// The Conical Label page: the artwork's size in the document's unit, the cone's top and bottom
// diameters and the edge the label's width fits, and the status the plug-in answers each change
// with (or its error in place of the status rows). The controller keeps points; the fields show
// and take the document's unit.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1
import TesselUI.Composite 2.1

Item {
    id: page

    property var controller: app.controller

    readonly property bool hasError: controller.error !== ""
    readonly property color errorColor: "#ed1d24"

    component SectionTitle: Label {
        Layout.preferredWidth: 200
        Layout.alignment: Qt.AlignTop | Qt.AlignLeft
        font.bold: true
        color: "white"
    }

    // A length in points shown in the document's unit, as it comes.
    component Length: Label {
        property real points: 0
        Layout.preferredWidth: 50
        horizontalAlignment: Text.AlignRight
        text: "%1".arg(points * page.controller.unitScale)
    }

    component Unit: Label {
        text: page.controller.unitName
    }

    component DiameterField: LabelNumericField {
        Layout.fillWidth: true
        units: page.controller.unitName
        from: 0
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

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 16
            rowSpacing: 32

            SectionTitle {
                text: "Artwork Dimensions"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 16

                RowLayout {
                    Label {
                        text: "Width"
                        Layout.fillWidth: true
                    }
                    Length {
                        objectName: "labelWidth"
                        points: page.controller.labelWidth
                    }
                    Unit {}
                }
                RowLayout {
                    Label {
                        text: "Height"
                        Layout.fillWidth: true
                    }
                    Length {
                        objectName: "labelHeight"
                        points: page.controller.labelHeight
                    }
                    Unit {}
                }
            }

            SectionTitle {
                text: "Label Parameters"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 16

                DiameterField {
                    objectName: "diameterTop"
                    title: "Top diameter"
                    syncProperty: "diameterTop"
                }
                DiameterField {
                    objectName: "diameterBottom"
                    title: "Bottom diameter"
                    syncProperty: "diameterBottom"
                }
                RowLayout {
                    Label {
                        text: "Fit label width to"
                        Layout.fillWidth: true
                    }
                    ComboBox {
                        objectName: "alignment"
                        Layout.preferredWidth: 150
                        model: ["Cone Top", "Cone Center", "Cone Bottom"]
                        syncSource: page.controller
                        syncProperty: "alignment"
                    }
                }
            }

            SectionTitle {
                objectName: "statusTitle"
                text: page.hasError ? "Error" : "Status"
                color: page.hasError ? page.errorColor : "white"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 16

                Label {
                    objectName: "error"
                    Layout.fillWidth: true
                    visible: page.hasError
                    text: page.controller.error
                    wrapMode: Text.WordWrap
                    color: page.errorColor
                    linkColor: page.errorColor
                    onLinkActivated: Ui.openWebLink(link)

                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.NoButton
                        cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor
                                                               : Qt.ArrowCursor
                    }
                }
                RowLayout {
                    visible: !page.hasError
                    Label {
                        text: "Label type"
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "labelType"
                        text: page.controller.flat ? "Cylindrical" : "Conical"
                    }
                }
                RowLayout {
                    visible: !page.hasError
                    Label {
                        text: "Overlapping label"
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "overlapping"
                        text: page.controller.overlaps ? "YES" : "NO"
                    }
                }
                RowLayout {
                    visible: !page.hasError
                    Label {
                        text: "Label width to fully wrap the cone"
                        Layout.fillWidth: true
                    }
                    Length {
                        objectName: "circumference"
                        points: page.controller.circumference
                    }
                    Unit {}
                }
            }
        }
        Item {
            Layout.fillHeight: true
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
}
