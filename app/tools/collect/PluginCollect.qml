// The Collect Resources page: the open documents with check boxes (the documents to collect),
// and the linked artwork and fonts of the checked ones, which follow the check boxes. "Collect"
// sends the checked documents; the plug-in then asks for the target folder.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

FocusScope {
    id: page

    property int overrideHeight: 600
    property var controller: app.controller

    // One of the three lists: a dark panel sharing the free height with the other two.
    component ListPanel: Rectangle {
        property alias list: view
        property alias model: view.model
        property Component rowDelegate

        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: 1
        color: "#201E24"
        radius: 3

        ListView {
            id: view
            anchors.fill: parent
            anchors.margins: 2
            clip: true
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            delegate: rowDelegate
            ScrollBar.vertical: ListScrollBar {}
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 4

        Label {
            text: "Processed documents"
        }
        ListPanel {
            objectName: "sourcesPanel"
            list.objectName: "sources"
            list.focus: true
            model: page.controller.sources
            rowDelegate: CollectSourceDelegate {}
        }
        Label {
            Layout.topMargin: 12
            text: "Linked artwork"
        }
        ListPanel {
            objectName: "linksPanel"
            list.objectName: "links"
            model: page.controller.links
            rowDelegate: CollectResourceDelegate {}
        }
        Label {
            Layout.topMargin: 12
            text: "Fonts"
        }
        ListPanel {
            objectName: "fontsPanel"
            list.objectName: "fonts"
            model: page.controller.fonts
            rowDelegate: CollectResourceDelegate {}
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
            Layout.topMargin: 16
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
                text: "Collect"
                Layout.preferredWidth: 100
                onClicked: {
                    if (page.controller.commit())
                        app.quit()
                }
            }
        }
    }
}
