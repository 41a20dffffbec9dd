// Theme of TesselUI 2.1, the dark look with a yellow accent. Pages read gSelectionBackgroundColor,
// gSelectionTextColor and gLabelColor for their own delegates. availableFontName(names) gives the
// first family of `names` that the system has, or "".
// A control whose list has no family here falls back to the default font,
// Qt.application.font.family: Qt reads an empty family as any font at all, often a serif one.
pragma Singleton
import QtQuick 2.9

Item {
    readonly property color gSelectionBackgroundColor: "#faca43"
    readonly property color gSelectionTextColor: "#000000"
    readonly property color gButtonFocusedBackgroundColor: "#faca43"
    readonly property color gButtonFocusedHoveredBackgroundColor: "#ffcb05"
    readonly property color gButtonFocusedPressedBackgroundColor: "#b56113"
    readonly property color gCheckBoxCheckedBackgroundColor: "#faca43"
    readonly property color gCheckBoxCheckedPressedBackgroundColor: "#b56113"
    readonly property color gComboBoxDelegateHoveredBackgroundColor: "#faca43"
    readonly property color gProgressBarIndicatorColor: "#faca43"
    readonly property color gSliderIndicatorColor: "#faca43"
    readonly property color gTextFieldFlatTextColor: "#faca43"
    readonly property color gLabelColor: "#8c8e8d"

    function availableFontName(names) {
        var families = Qt.fontFamilies()
        for (var i = 0; i < names.length; ++i) {
            if (families.indexOf(names[i]) >= 0)
                return names[i]
        }
        return ""
    }
}
