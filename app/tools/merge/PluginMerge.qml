// The Merge Texts page: the two delimiters (with tokens for line breaks, spaces and tabs) and the
// reset-styles switch. Every change is sent to the plug-in at once, which rebuilds the merged text.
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

    Keys.onReturnPressed: commit()
    Keys.onEnterPressed: commit()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        InputLine {
            objectName: "wordsDelimiter"
            Layout.fillWidth: true
            title: "Words delimiter"
            placeholder: " "
            syncSource: page.controller
            syncProperty: "hdelimiter"
            focus: true
        }
        InputLine {
            objectName: "linesDelimiter"
            Layout.fillWidth: true
            title: "Lines delimiter"
            placeholder: "\n"
            syncSource: page.controller
            syncProperty: "vdelimiter"
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: -12
            Layout.leftMargin: 128
            text: "Hint: Use <NL> for line breaks, <SPACE> for spaces, <TAB> for tabs or simply enter any other symbols above"
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 10
            color: Qt.darker(Theme.gLabelColor, 1.75)
        }
        CheckBox {
            objectName: "resetStyles"
            text: "Reset styles"
            syncSource: page.controller
            syncProperty: "resetStyles"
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
