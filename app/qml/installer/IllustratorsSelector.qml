// The first page of the installer window: the Illustrator installations found, each with a switch
// that says whether the plug-in is to be installed there, and the way on to the installation.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1
import ".." as Shell

InstallerPage {
    id: page

    readonly property var illustrators: app.pluginsInstaller ? app.pluginsInstaller.illustrators : []
    readonly property bool haveIllustrators: illustrators.length > 0


    StackView.onActivated: updateButton.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Title {
            text: "Quillset Plugin Installer"
            color: "white"
        }

        Label {
            objectName: "dmgWarning"
            Layout.fillWidth: true
            visible: app.macStartedFromDMG
            color: "#ed1d24"
            wrapMode: Text.WordWrap
            text: "It looks like the application is started right from the DMG file. Please copy it to the <b>Applications</b> folder first, then start from there. Otherwise the installed plugins will not be able to load."
        }

        Label {
            Layout.fillWidth: true
            color: "white"
            wrapMode: Text.WordWrap
            text: "In order to be used with Adobe Illustrator, Quillset needs to be installed there as a plugin. Once done, you can use all the features right in Illustrator."
        }

        Label {
            objectName: "selectText"
            Layout.fillWidth: true
            visible: page.haveIllustrators
            color: "white"
            wrapMode: Text.WordWrap
            text: "Select the Illustrator(s) you want to use below and click <b>Update Installation</b> to continue. Make sure that no copies of Illustrator are running during the installation as this will affect the process."
        }

        Label {
            objectName: "noIllustratorsText"
            Layout.fillWidth: true
            visible: !page.haveIllustrators
            color: "#ed1d24"
            wrapMode: Text.WordWrap
            text: "No Adobe Illustrator installations found. Please make sure you have Adobe Illustrator installed and try again."
        }

        ListView {
            id: list
            objectName: "illustratorList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8
            visible: page.haveIllustrators
            clip: true
            spacing: 8
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: Shell.ListScrollBar {}
            model: page.illustrators

            delegate: IllustratorItem {
                width: list.width
                name: modelData.name
                path: modelData.path
                installed: modelData.installed
                onInstalledChanged: app.pluginsInstaller.toggle(index, installed)
            }
        }

        Item {
            Layout.fillHeight: true
            visible: !page.haveIllustrators
        }

        RowLayout {
            Layout.topMargin: 8
            Layout.fillWidth: true
            spacing: 8

            Button {
                objectName: "quitButton"
                Layout.preferredWidth: 100
                text: "Quit"
                onClicked: app.quit()
            }

            Button {
                objectName: "logsButton"
                Layout.preferredWidth: 100
                text: "Logs"
                onClicked: Ui.openExternally(app.systemFolderUrl)
            }

            Label {
                objectName: "versionLabel"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                color: Qt.lighter("#303038", 1.3)
                text: "Version %1".arg(app.about.version)
            }

            Button {
                id: updateButton
                objectName: "updateButton"
                Layout.preferredWidth: 200
                text: "Update Installation"
                enabled: page.haveIllustrators
                onClicked: stack.push(Qt.resolvedUrl("BeforeInstallPage.qml"))
            }
        }
    }
}
