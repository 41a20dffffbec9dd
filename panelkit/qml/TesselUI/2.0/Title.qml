// Title of TesselUI 2.0 (also what 2.1 pages get): a 20 px demi-bold heading.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 2.0

T.Label {
    text: "title"
    color: "#17181A"
    font.family: Theme.availableFontName(["Segoe UI", "Gill Sans", "Arial", "Helvetica", "Verdana"]) || Qt.application.font.family
    font.pixelSize: 20
    font.weight: Font.DemiBold
}
