// A frame like the installer window's: the pages' stack and the way back to the list, without
// fades so that every push shows at once.
import QtQuick 2.9
import QtQuick.Controls 2.2

Rectangle {
    id: root
    width: 800
    height: 500
    color: "#303038"

    property int resets: 0

    function resetToIllustrators() {
        resets++
        stack.clear(StackView.Immediate)
        stack.push("qrc:/qml/InstallerUI/IllustratorsSelector.qml", {}, StackView.Immediate)
    }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        anchors.margins: 24
        initialItem: "qrc:/qml/InstallerUI/IllustratorsSelector.qml"
        pushEnter: Transition {}
        pushExit: Transition {}
        popEnter: Transition {}
        popExit: Transition {}
    }
}
