// Theme of TesselUI 1.0, the first light look: the named fonts, colours and sizes that every 1.0
// control reads. availableFontName(names) gives the first family of `names` that the system has,
// or "".
pragma Singleton
import QtQuick 2.9

Item {
    id: theme

    function availableFontName(names) {
        var families = Qt.fontFamilies()
        for (var i = 0; i < names.length; ++i) {
            if (families.indexOf(names[i]) >= 0)
                return names[i]
        }
        return ""
    }

    // Label
    property font gLabelFont: Qt.font({ family: "Verdana", pixelSize: 13 })
    property int gLabelLineHeight: 16
    property color gLabelColorEnabled: "#575757"
    property color gLabelColorDisabled: "#C0C0C0"

    // Check box
    property int gCheckBoxHeight: 16

    // Title
    property font gTitleFont: Qt.font({
        family: availableFontName(["Segoe UI Light", "Gill Sans", "Arial", "Helvetica", "Verdana"]),
        pixelSize: 26, weight: Font.Light })
    property color gTitleColor: "#A6A6A6"
    property int gTitlePaddingTop: 0
    property int gTitlePaddingBottom: 15

    // Menu items
    property font gMenuItemFont: Qt.font({ family: "Verdana", pixelSize: 13 })
    property color gMenuItemBackgroundDisabled: "transparent"
    property color gMenuItemBackgroundNormal: "transparent"
    property color gMenuItemBackgroundHover: "#EC6841"
    property color gMenuItemBackgroundPressed: "#AF4221"
    property color gMenuItemTextDisabled: "#C0C0C0"
    property color gMenuItemTextNormal: "#575757"
    property color gMenuItemTextHover: "white"
    property color gMenuItemTextPressed: "white"

    // Button
    property font gButtonFont: Qt.font({ family: "Verdana", pixelSize: 13, bold: true })
    property color gButtonColorEnabled: "#ABA9A2"
    property color gButtonColorDisabled: "#F0F0F0"
    property color gButtonColorHover: "#BFBEB7"
    property color gButtonColorPressed: "#807F79"
    property color gButtonColorEnabledFocused: "#DA4316"
    property color gButtonColorHoverFocused: "#EC6841"
    property color gButtonColorPressedFocused: "#AF4221"
    property int gButtonHeight: 30
    property int gButtonPaddingH: 25

    // Slider
    property int gSliderHeight: 12
    property color gSliderActiveColor: "#DA4316"
    property color gSliderBackgroundEnabled: "#ABA9A2"
    property color gSliderBackgroundDisabled: "#F0F0F0"
    property color gSliderHandleColor: "#E0E2E3"

    // Combo box
    property font gComboBoxFont: Qt.font({ family: "Arial", pixelSize: 11 })
    property color gComboBoxBackgroundEnabled: "#E9E8E4"
    property color gComboBoxBackgroundDisabled: "#F0F0F0"
    property color gComboBoxColorEnabled: "#666666"
    property color gComboBoxColorDisabled: "#FFFFFF"

    // Popups
    property color gPopupBorderColor: "#828790"
    property int gPopupBorderWidth: 1

    // Selection
    property color gSelectionBackgroundColor: "#E04718"
    property color gSelectionTextColor: "#FFFFFF"

    // Progress bar
    property int gProgressBarHeight: 12
    property color gProgressBarActiveColor: "#DA4316"
    property color gProgressBarBackgroundEnabled: "#E9E8E4"
    property color gProgressBarBackgroundDisabled: "#F0F0F0"

    // Colour well
    property color gColorWellDisabled: "#F0F0F0"
    property color gColorWellBorderColor: "#ABA9A2"
    property color gColorWellBorderColorDisabled: "#F0F0F0"
    property int gColorWellBorderWidth: 2

    // Input line (text field)
    property font gInputLineFont: Qt.font({ family: "Verdana", pixelSize: 13 })
    property color gInputLineColorEnabled: "#9D9D9D"
    property color gInputLineColorDisabled: "#FFFFFF"
    property color gInputLineBackgroundEnabled: "#E9E8E4"
    property color gInputLineBackgroundDisabled: "#F0F0F0"
    property color gInputLinePlaceholderColor: "#D0D0D0"
    property int gInputLineHeight: 22

    // Text area
    property font gTextAreaFont: Qt.font({
        family: availableFontName(["Courier New", "Courier", "Fixed", "monospace"]),
        pixelSize: 14 })
    property color gTextAreaBackgroundEnabled: "#E9E8E4"
    property color gTextAreaBackgroundDisabled: "#F0F0F0"
    property color gTextAreaColorEnabled: "#9D9D9D"
    property color gTextAreaColorDisabled: "#FFFFFF"
}
