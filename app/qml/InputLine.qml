// A labelled text row bound both ways to a controller property: the field shows
// syncSource[syncProperty] and writes every keystroke back to it at once.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

FocusScope {
    id: line
    implicitHeight: 24

    property string title
    property string placeholder
    property var syncSource
    property string syncProperty
    property int labelWidth: 120
    property int labelAlignment: Text.AlignLeft

    readonly property string boundValue: syncSource && syncProperty ? syncSource[syncProperty] : ""

    RowLayout {
        anchors.fill: parent
        spacing: 8

        Label {
            Layout.preferredWidth: line.labelWidth
            text: line.title
            horizontalAlignment: line.labelAlignment
            verticalAlignment: Text.AlignVCenter
        }
        TextField {
            id: field
            objectName: "field"
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            placeholderText: line.placeholder
            color: "#fff"
            selectByMouse: true
            text: line.boundValue
            background: Rectangle {
                color: "#212126"
                radius: 3
                border.color: "#000000"
                border.width: 0.5
            }
            onTextEdited: {
                if (line.syncSource && line.syncProperty)
                    line.syncSource[line.syncProperty] = text
            }
        }
    }

    // A change from elsewhere shows at once; the field's own edits come back unchanged.
    onBoundValueChanged: {
        if (field.text !== boundValue)
            field.text = boundValue
    }
}
