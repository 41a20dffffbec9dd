// Theme of TesselUI 2.0, the light look: selection colours, button height and label colour.
// availableFontName(names) gives the first family of `names` that the system has, or "".
// A control whose list has no family here falls back to the default font,
// Qt.application.font.family: Qt reads an empty family as any font at all, often a serif one.
pragma Singleton
import QtQuick 2.9

Item {
    property color gSelectionBackgroundColor: "#faca43"
    property color gSelectionTextColor: "#000000"
    property int gButtonHeight: 32
    property color gLabelColor: "#8c8e8d"

    function availableFontName(names) {
        var families = Qt.fontFamilies()
        for (var i = 0; i < names.length; ++i) {
            if (families.indexOf(names[i]) >= 0)
                return names[i]
        }
        return ""
    }
}
