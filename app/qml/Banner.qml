// The update notice at the bottom of every tool page: starts an update check when it is created
// and shows "FREE UPDATE AVAILABLE" (a link to the download) when a newer version exists. A click
// opens the link only when it is a web link.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

Item {
    id: banner

    property string bannerText: ""
    property string bannerLink: ""

    Component.onCompleted: app.updates.checkForUpdates()

    Connections {
        target: app.updates
        function onStatusChanged() {
            if (banner.bannerText !== "")
                return
            if (app.settings.get("UpdateChecker/CheckForUpdates", true) === false)
                return
            if (app.updates.status === "free") {
                banner.bannerLink = app.updates.urlUpdate
                banner.bannerText = "FREE UPDATE AVAILABLE"
            }
        }
    }

    Label {
        objectName: "bannerLabel"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: banner.bannerText !== ""
        text: banner.bannerText
        color: "#faca43"
        font.underline: true
        verticalAlignment: Text.AlignVCenter

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: Ui.openWebLink(banner.bannerLink)
        }
    }
}
