// Keeps a slider and a numeric field of a composite following each other: a value the field accepts
// moves the slider silently (the silent mark stops the move from coming back as a slider change);
// a slider move makes the field accept the value continuously (`live`) or show it and accept it
// once the slider is released.
import QtQuick 2.9

QtObject {
    property Item slider
    property Item field
    property bool live: true
    property bool silent: false

    // The field's acceptedText changed.
    function fieldAccepted() {
        if (field.acceptedText === "")
            return
        var value = Math.min(Math.max(Number(field.acceptedText), slider.from), slider.to)
        if (value !== slider.value) {
            silent = true
            slider.value = value
        }
    }
    // The slider's value changed.
    function sliderMoved() {
        if (silent) {
            silent = false
            return
        }
        if (live)
            field.accept(slider.value)
        else
            field.text = String(field.validate(slider.value, false))
    }
    // The slider's pressed state changed.
    function sliderPressedChanged() {
        if (!slider.pressed && !live)
            field.accept(slider.value)
    }
}
