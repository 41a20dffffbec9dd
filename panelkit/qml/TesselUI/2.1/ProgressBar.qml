// ProgressBar of TesselUI 2.1: a rounded bar with a shadowed accent indicator. Indeterminate, a
// block of 35 % of the width runs from left to right in legs of 500 ms, pausing 300 ms between
// passes.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import QtGraphicalEffects 1.0
import TesselUI 2.1
import "../shared" as Shared

T.ProgressBar {
    id: control

    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 8

    Shared.IndeterminateMotion {
        id: motion
        bar: control
    }

    contentItem: Item {
        implicitWidth: 200
        implicitHeight: 8
        clip: control.indeterminate

        Rectangle {
            id: indicator
            objectName: "indicator"
            height: parent.height
            width: control.indeterminate ? motion.blockWidth : parent.width * control.position
            x: control.indeterminate ? motion.edge : 0
            radius: 30
            color: control.enabled ? Theme.gProgressBarIndicatorColor : "#F0F0F0"
        }
        DropShadow {
            anchors.fill: indicator
            source: indicator
            visible: control.enabled && !control.indeterminate
            horizontalOffset: 0
            verticalOffset: 2
            radius: 8
            samples: 17
            color: Qt.rgba(indicator.color.r, indicator.color.g, indicator.color.b, 0.2)
        }
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 8
        x: control.leftPadding
        y: control.topPadding
        width: control.availableWidth
        height: control.availableHeight
        radius: 30
        color: control.enabled ? "#DDDFE3" : "#F0F0F0"
    }
}
