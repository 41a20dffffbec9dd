// The page after a successful installation.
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
            text: "Plugins installation updated"
            color: "white"
        }

        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 500
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "white"
            text: "<p>Quillset Installer has successfully configured the plugins for Adobe Illustrators you selected.<br/><br/>Now you can run Illustrator and use the plugin.</p>"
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
