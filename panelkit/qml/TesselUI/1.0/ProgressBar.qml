// ProgressBar of TesselUI 1.0: a square bar with a square indicator in the accent colour, always
// clipped. Indeterminate, a block runs across as in the 2.x bars.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 1.0
import "../shared" as Shared

T.ProgressBar {
    id: control

    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Theme.gProgressBarHeight

    Shared.IndeterminateMotion {
        id: motion
        bar: control
    }

    contentItem: Item {
        implicitWidth: 116
        implicitHeight: Theme.gProgressBarHeight
        clip: true

        Rectangle {
            objectName: "indicator"
            height: parent.height
            width: control.indeterminate ? motion.blockWidth : parent.width * control.position
            x: control.indeterminate ? motion.edge : 0
            color: control.enabled ? Theme.gProgressBarActiveColor
                                   : Theme.gProgressBarBackgroundDisabled
        }
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: Theme.gProgressBarHeight
        x: control.leftPadding
        y: control.topPadding
        width: control.availableWidth
        height: control.availableHeight
        color: control.enabled ? Theme.gProgressBarBackgroundEnabled
                               : Theme.gProgressBarBackgroundDisabled
    }
}
