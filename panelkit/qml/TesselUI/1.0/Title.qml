// Title of TesselUI 1.0: a light heading in the title font and colour of the theme.
import QtQuick 2.9
import TesselUI 1.0
import "../shared/Rules.js" as Rules

Label {
    text: "title"
    color: Theme.gTitleColor
    font: Rules.themeFont(Theme.gTitleFont)
    topPadding: Theme.gTitlePaddingTop
    bottomPadding: Theme.gTitlePaddingBottom
}
