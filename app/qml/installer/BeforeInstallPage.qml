// The page before the installation: what is about to happen, and the way on or back.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

InstallerPage {

    StackView.onActivated: continueButton.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Title {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 32
            text: "Before we start"
            color: "white"
        }

        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 550
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "white"
            text: "<p>Quillset Installer is about to install Adobe Illustrator plugins.</p><br/><p>You may be prompted to give administrative privileges to Quillset Installer to perform this operation. Please do so as otherwise the plugins will not be installed.</p>"
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8

            Button {
                id: continueButton
                objectName: "continueButton"
                Layout.preferredWidth: 150
                text: "Continue"
                onClicked: {
                    var done = app.pluginsInstaller.install()
                    stack.push(Qt.resolvedUrl(done ? "AfterInstallPage.qml" : "ErrorInstallPage.qml"))
                }
            }

            Button {
                objectName: "cancelButton"
                Layout.preferredWidth: 75
                text: "Cancel"
                onClicked: stack.pop()
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
