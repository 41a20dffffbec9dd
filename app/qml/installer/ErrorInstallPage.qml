// The page after a failed installation: what went wrong, as the installer reports it.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

InstallerPage {

    StackView.onActivated: okButton.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Title {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 32
            text: "Installation failed"
            color: "white"
        }

        Label {
            objectName: "errorTitle"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 550
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "white"
            font.bold: true
            text: app.pluginsInstaller.errorTitle
        }

        Label {
            objectName: "errorDescription"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 550
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "white"
            text: app.pluginsInstaller.errorDescription
        }

        Button {
            id: okButton
            objectName: "okButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 150
            text: "OK"
            onClicked: resetToIllustrators()
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
