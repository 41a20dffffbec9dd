// Label of TesselUI 1.0: the label font and colours of the theme, with a fixed line height.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 1.0
import "../shared/Rules.js" as Rules

T.Label {
    text: "label"
    color: enabled ? Theme.gLabelColorEnabled : Theme.gLabelColorDisabled
    font: Rules.themeFont(Theme.gLabelFont)
    lineHeightMode: Text.FixedHeight
    lineHeight: Theme.gLabelLineHeight
}
