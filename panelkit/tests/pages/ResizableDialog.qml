import QtQuick 2.9

Item {
    property bool resizable: true
    width: 500
    height: 350
    property size minimumSize: Qt.size(450, 320)
    property string serializeTo: "ResizableGeometry"
}
