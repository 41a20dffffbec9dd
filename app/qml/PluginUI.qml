// The frame of a tool dialog: a header with the selected tab's title and the tab buttons, a yellow
// line, and the selected tab's page. The first tab is the tool's own page; its optional
// overrideWidth and overrideHeight give the window's size for the whole run.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

Rectangle {
    id: root
    width: 600
    height: 430
    color: "#303038"

    property int selectedPage: 0
    readonly property var tabs: [
        { "title": app.controller.title, "page": app.controller.qml, "icon": app.controller.icon },
        { "title": "About", "page": "PluginAbout.qml", "icon": "about" },
        { "title": "Settings", "page": "PluginSettings.qml", "icon": "settings" },
        { "title": "Help", "page": "PluginHelp.qml", "icon": "help" }
    ]

    Component.onCompleted: {
        var page = pageLoader.item
        var w = page && page.overrideWidth ? page.overrideWidth : 600
        var h = page && page.overrideHeight ? page.overrideHeight : 430
        app.window.resize(w, h)
    }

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
                    objectName: "pageTitle"
                    Layout.preferredWidth: 150
                    text: root.tabs[root.selectedPage].title.toUpperCase()
                    color: "white"
                }
                Item {
                    Layout.fillWidth: true
                }
                Repeater {
                    model: root.tabs.length
                    ToolbarTabButton {
                        objectName: "tab" + index
                        image: root.tabs[index].icon
                        active: index === root.selectedPage
                        onActivated: root.selectedPage = index
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: "#E5C501"
        }

        // The shown page holds the keyboard focus from the start, so that its keys (Enter and
        // Return on a tool page) work before anything was clicked.
        Loader {
            id: pageLoader
            objectName: "pageLoader"
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            source: root.tabs[root.selectedPage].page
            onLoaded: item.focus = true
        }
    }
}
