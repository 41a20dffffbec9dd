// Label of TesselUI 2.0 (also what 2.1 pages get): label colour of the theme, 12 px text with a
// fixed line height of 16.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 2.0

T.Label {
    text: "label"
    color: enabled ? Theme.gLabelColor : "#202028"
    font.family: Theme.availableFontName(["Verdana", "Helvetica", "Arial", "serif"]) || Qt.application.font.family
    font.pixelSize: 12
    lineHeightMode: Text.FixedHeight
    lineHeight: 16
}
