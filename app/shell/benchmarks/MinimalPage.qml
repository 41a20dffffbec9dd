// The merge dialog's page as a minimal program would show it: the same frame (header, tabs,
// yellow line) and the same rows, made of stock controls only.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3

Rectangle {
    width: 600
    height: 430
    color: "#303038"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            color: "#1F1E24"

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 16

                Label {
                    Layout.preferredWidth: 150
                    text: "MERGE TEXTS"
                    color: "white"
                }
                Item {
                    Layout.fillWidth: true
                }
                Repeater {
                    model: ["M", "A", "S", "H"]
                    ToolButton {
                        implicitWidth: 24
                        text: modelData
                        checkable: true
                        checked: index === 0
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: "#E5C501"
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            spacing: 16

            Repeater {
                model: ["Words delimiter", "Lines delimiter"]
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Label {
                        Layout.preferredWidth: 120
                        text: modelData
                    }
                    TextField {
                        Layout.fillWidth: true
                        focus: index === 0
                        selectByMouse: true
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 128
                text: "Hint: Use <NL> for line breaks, <SPACE> for spaces, <TAB> for tabs or simply enter any other symbols above"
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 10
            }
            CheckBox {
                text: "Reset styles"
            }
            Item {
                Layout.fillHeight: true
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    text: "Cancel"
                }
                Button {
                    text: "Commit"
                    Layout.preferredWidth: 100
                }
            }
        }
    }
}
