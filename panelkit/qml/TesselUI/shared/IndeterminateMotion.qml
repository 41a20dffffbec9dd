// The indeterminate movement of a progress bar: a block of 35 % of the available width runs from
// left to right in legs of 500 ms (to a third, to two thirds, out at the right), pausing 300 ms
// between passes. `edge` is the block's left side; it runs while the bar is indeterminate.
import QtQuick 2.9

Item {
    id: motion

    property Item bar
    property real edge: 0
    readonly property real span: bar ? bar.availableWidth : 0
    readonly property real blockWidth: span * 0.35
    readonly property bool running: bar !== null && bar.indeterminate

    visible: false
    onRunningChanged: running ? restart() : stop()
    Component.onCompleted: if (running) restart()

    function targetOf(start) {
        if (start < 0)
            return span / 3
        if (start < span * 2 / 3)
            return span * 2 / 3 + blockWidth
        return span + blockWidth
    }
    function leg() {
        if (!running)
            return
        legAnimation.from = edge
        legAnimation.to = targetOf(edge)
        legAnimation.restart()
    }
    function legEnded() {
        if (!running)
            return
        if (edge < span)
            Qt.callLater(leg)
        else
            pause.restart()
    }
    function restart() {
        stop()
        edge = -blockWidth
        leg()
    }
    function stop() {
        pause.stop()
        legAnimation.stop()
    }

    NumberAnimation {
        id: legAnimation
        target: motion
        property: "edge"
        duration: 500
        onStopped: if (motion.edge === to) motion.legEnded()
    }
    Timer {
        id: pause
        interval: 300
        onTriggered: motion.restart()
    }
}
