// The Help tab: the tool's help paragraphs and a closing paragraph with a link to the tutorials.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

ScrollView {
    id: view
    clip: true
    contentWidth: availableWidth
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    // Shown while the text runs on below the page, as the lists show theirs.
    ScrollBar.vertical.policy: ScrollBar.vertical.size > 0 && ScrollBar.vertical.size < 1.0
                               ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded

    property var paragraphs: []

    Component.onCompleted: {
        var list = []
        var help = app.controller ? app.controller.help : []
        for (var i = 0; i < help.length; ++i)
            list.push("<p>" + help[i] + "</p>")
        // Rich text draws links in its own blue whatever linkColor says: the anchor carries the colour.
        list.push("<p>More help is available <a href=\"" + tutorialsUrl + "\" style=\"color: " + linkColor
                  + "\">here</a>.</p>")
        paragraphs = list
    }
    readonly property string tutorialsUrl: "https://norvane.com/quillset/tutorials/"
    readonly property color linkColor: "#faca43"

    Column {
        y: 16
        width: view.availableWidth
        spacing: 0

        Repeater {
            model: view.paragraphs
            Item {
                width: parent.width
                height: paragraph.height + 8

                Label {
                    id: paragraph
                    objectName: "helpParagraph"
                    x: 16
                    width: parent.width - 32
                    text: modelData
                    textFormat: Text.RichText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1.0
                    linkColor: view.linkColor
                    onLinkActivated: Ui.openWebLink(link)

                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.NoButton
                        cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
                    }
                }
            }
        }
    }
}
