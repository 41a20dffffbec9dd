// One tab button of the tool frame: the tab's icon in the state of the tab (active or not) and
// of the mouse (normal, hover, pressed), and the yellow marker under the active tab.
import QtQuick 2.9

Item {
    id: button
    implicitWidth: 24
    implicitHeight: 48

    property string image: ""
    property bool active: false
    property bool hovered: false
    property bool pressed: false
    readonly property string imageSource: "images/%1-%2-%3.png".arg(image)
                                          .arg(active ? "active" : "inactive")
                                          .arg(pressed ? "pressed" : (hovered ? "hover" : "normal"))
    signal activated

    Image {
        anchors.centerIn: parent
        source: button.imageSource
    }
    Image {
        anchors.centerIn: parent
        visible: button.active
        source: "images/triangle.png"
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        enabled: button.enabled
        cursorShape: Qt.PointingHandCursor
        onEntered: button.hovered = true
        onExited: {
            button.hovered = false
            button.pressed = false
        }
        onPressed: button.pressed = true
        onReleased: button.pressed = false
        onClicked: button.activated()
    }
}
