// The root of an installer page: Return and Enter press the focused button, as Space does, so
// that the default button each page focuses answers to the keys a user reaches for first.
import QtQuick 2.9
import QtQuick.Window 2.2

FocusScope {
    // Buttons that are not check boxes or switches.
    function pressFocusedButton(event) {
        var item = Window.activeFocusItem
        var isButton = item && item.checkable === false && typeof item.clicked === "function"
        if (isButton && item.enabled)
            item.clicked()
        else
            event.accepted = false
    }

    Keys.onReturnPressed: pressFocusedButton(event)
    Keys.onEnterPressed: pressFocusedButton(event)
}
