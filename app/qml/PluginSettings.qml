// The Settings tab: whether to be told about updates, and about betas too; a link to the folder
// of the logs and crash reports.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

Item {
    id: page

    // Changes before the page has read its state are not written back.
    property bool ready: false

    Component.onCompleted: {
        notify.checked = app.settings.get("UpdateChecker/CheckForUpdates", true) === true
        betas.checked = app.about.betaVersion || app.settings.get("UpdateChecker/IncludingBetas", false) === true
        ready = true
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 16
        columns: 2
        columnSpacing: 16
        rowSpacing: 32

        Label {
            text: "Updates"
            color: "white"
            font.bold: true
            Layout.preferredWidth: 150
            Layout.topMargin: 4
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
        }
        ColumnLayout {
            spacing: 16
            Layout.alignment: Qt.AlignTop

            CheckBox {
                id: notify
                objectName: "notifyAboutUpdates"
                text: "Notify about updates"
                Layout.topMargin: 4
                onCheckedChanged: {
                    if (page.ready)
                        app.settings.set("UpdateChecker/CheckForUpdates", checked)
                }
            }
            CheckBox {
                id: betas
                objectName: "includingBetas"
                text: "Including beta versions"
                enabled: notify.checked && !app.about.betaVersion
                onCheckedChanged: {
                    if (page.ready && !app.about.betaVersion)
                        app.settings.set("UpdateChecker/IncludingBetas", checked)
                }
            }
        }

        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }

        Label {
            objectName: "openSystemFolder"
            Layout.columnSpan: 2
            Layout.alignment: Qt.AlignHCenter
            text: "Open System Folder..."
            font.underline: true
            font.pixelSize: 9

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: Ui.openExternally(app.systemFolderUrl)
            }
        }
    }
}
