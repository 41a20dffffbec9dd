// Item delegate of the 1.0 generation (not in the module's list): text elided at the right and
// vertically centred, on a ground shown only while pressed, highlighted or visibly focused.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T

T.ItemDelegate {
    id: control

    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(background ? background.implicitHeight : 0,
                             contentItem.implicitHeight + topPadding + bottomPadding)
    padding: 12
    spacing: 12

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.enabled ? "#353637" : "#bdbebf"
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitWidth: 100
        implicitHeight: 40
        visible: control.down || control.highlighted || control.visualFocus
        color: control.down ? "#bdbebf" : "#eeeeee"
    }
}
