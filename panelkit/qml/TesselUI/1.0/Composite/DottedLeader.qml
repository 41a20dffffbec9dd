// The dotted leader of the 1.0 composites (not in the module's list): round dots of 1 by 1, one
// every 3 pixels, from `from` to `to` (x in the parent), drawn by one item. With no room between
// the two it draws nothing.
import QtQuick 2.9

Canvas {
    id: leader

    property real from: 0
    property real to: 0
    property color color: "black"
    readonly property int dotCount: to - from >= 1 ? Math.floor((to - from - 1) / 3) + 1 : 0
    readonly property real firstDot: dotCount > 0 ? from : NaN
    readonly property real lastDot: dotCount > 0 ? from + (dotCount - 1) * 3 : NaN

    x: from
    width: Math.max(0, to - from)
    height: 1
    visible: dotCount > 0
    renderStrategy: Canvas.Immediate

    onDotCountChanged: requestPaint()
    onColorChanged: requestPaint()
    onPaint: {
        var context = getContext("2d")
        context.reset()
        context.fillStyle = leader.color
        for (var i = 0; i < dotCount; ++i) {
            context.beginPath()
            context.arc(i * 3 + 0.5, 0.5, 0.5, 0, 2 * Math.PI)
            context.fill()
        }
    }
}
