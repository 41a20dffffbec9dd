// Scroll indicator of the 1.0 generation (not in the module's list): a thin bar shown only while
// the view shows less than the whole; 0.75 opaque while active, then, after a pause of 450 ms, it
// fades out over 200 ms.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T

T.ScrollIndicator {
    id: control

    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(background ? background.implicitHeight : 0,
                             contentItem.implicitHeight + topPadding + bottomPadding)
    padding: 2

    contentItem: Rectangle {
        id: bar
        objectName: "bar"
        implicitWidth: 2
        implicitHeight: 2
        color: "#bdbebf"
        visible: control.size < 1.0
        opacity: 0.0

        states: State {
            name: "active"
            when: control.active
            PropertyChanges { target: bar; opacity: 0.75 }
        }
        transitions: Transition {
            from: "active"
            SequentialAnimation {
                PauseAnimation { duration: 450 }
                NumberAnimation { target: bar; property: "opacity"; to: 0.0; duration: 200 }
            }
        }
    }
}
