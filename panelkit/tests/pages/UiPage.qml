import QtQuick 2.9
import TesselUI 2.1

Item {
    width: 200
    height: 100
    property var ui: Ui
    property string labelText: label.text
    property string titleText: title.text

    Label { id: label }
    Title { id: title }
}
