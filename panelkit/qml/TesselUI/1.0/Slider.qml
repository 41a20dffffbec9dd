// Slider of TesselUI 1.0: a square groove with the value bar in the accent colour while enabled and
// a handle, a 3-pixel bar across the groove at the value. The handle moves over the free width
// (the available width less its own), so it stays inside at both ends.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 1.0

T.Slider {
    id: control

    readonly property bool isHorizontal: orientation === Qt.Horizontal

    implicitWidth: background ? background.implicitWidth : 200
    implicitHeight: background ? background.implicitHeight : Theme.gSliderHeight
    padding: 0

    handle: Rectangle {
        objectName: "handle"
        x: control.isHorizontal
           ? control.leftPadding + control.visualPosition * (control.availableWidth - width)
           : control.leftPadding
        y: control.isHorizontal
           ? control.topPadding
           : control.topPadding + control.visualPosition * (control.availableHeight - height)
        width: control.isHorizontal ? 3 : control.availableWidth
        height: control.isHorizontal ? control.availableHeight : 3
        color: control.enabled ? Theme.gSliderHandleColor : Theme.gSliderBackgroundDisabled
    }

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding
        implicitWidth: control.isHorizontal ? 200 : Theme.gSliderHeight
        implicitHeight: control.isHorizontal ? Theme.gSliderHeight : 200
        width: control.availableWidth
        height: control.availableHeight
        color: control.enabled ? Theme.gSliderBackgroundEnabled : Theme.gSliderBackgroundDisabled

        Rectangle {
            objectName: "valueBar"
            visible: control.enabled
            width: control.isHorizontal ? parent.width * control.position : parent.width
            height: control.isHorizontal ? parent.height : parent.height * control.position
            y: control.isHorizontal ? 0 : parent.height - height
            color: Theme.gSliderActiveColor
        }
    }
}
