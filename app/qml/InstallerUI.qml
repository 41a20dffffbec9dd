// The frame of the installer window: a stack of installer pages that fade into each other,
// starting with the list of Illustrator installations.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import TesselUI 2.1

Rectangle {
    id: root
    width: 800
    height: 500
    color: "#303038"

    Component.onCompleted: {
        app.window.resize(width, height)
        if (app.pluginsInstaller)
            app.pluginsInstaller.findIllustrators()
    }

    // Shows the list again from the top, without an animation.
    function resetToIllustrators() {
        stack.clear(StackView.Immediate)
        stack.push("InstallerUI/IllustratorsSelector.qml", {}, StackView.Immediate)
    }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        anchors.margins: 24
        clip: true
        initialItem: "InstallerUI/IllustratorsSelector.qml"

        pushEnter: Transition {
            PropertyAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: 200
            }
        }
        pushExit: Transition {
            PropertyAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: 200
            }
        }
        popEnter: Transition {
            PropertyAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: 200
            }
        }
        popExit: Transition {
            PropertyAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: 200
            }
        }
    }
}
