// Slider of TesselUI 2.0: a rounded groove without handle; the part up to the value is drawn in
// green while enabled.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 2.0

T.Slider {
    id: control

    // `horizontal` is newer than the templates this module imports.
    readonly property bool isHorizontal: orientation === Qt.Horizontal

    implicitWidth: background ? background.implicitWidth : 200
    implicitHeight: 8
    padding: 0
    handle: null

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding
        implicitWidth: control.isHorizontal ? 200 : 8
        implicitHeight: control.isHorizontal ? 8 : 200
        width: control.availableWidth
        height: control.availableHeight
        radius: Math.min(width, height) / 2
        color: control.enabled ? "#ECEEF2" : "#E1E2E6"

        Rectangle {
            objectName: "valueBar"
            visible: control.enabled
            width: control.isHorizontal ? parent.width * control.position : parent.width
            height: control.isHorizontal ? parent.height : parent.height * control.position
            y: control.isHorizontal ? 0 : parent.height - height
            radius: parent.radius
            color: "#92be2c"
        }
    }
}
