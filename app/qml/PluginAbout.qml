// The About tab: logo, name and version, and the maker's notice at the bottom.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

Item {
    id: page

    Image {
        x: 20
        y: 20
        width: 64
        height: 64
        source: "images/logo.png"
    }
    Title {
        x: 100
        y: 30
        text: "Quillset"
        color: "white"
    }
    Label {
        objectName: "version"
        x: 100
        y: 60
        text: "Version %1".arg(app.about.version)
        font.pixelSize: 12
    }
    RowLayout {
        x: 20
        width: page.width - 20
        anchors.bottom: page.bottom
        anchors.bottomMargin: 20
        spacing: 5

        Label {
            id: notice
            objectName: "notice"
            text: "Copyright \u00a9 Norvane Ltd. All rights reserved. %1".arg(app.about.year)
            font.pixelSize: 10
            Layout.alignment: Qt.AlignBaseline
        }
        Image {
            source: "images/about-norvane-icon.png"
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
        }
        Label {
            text: "Norvane Ltd"
            font.pixelSize: 10
            Layout.alignment: Qt.AlignBaseline
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
