import QtQuick 2.9
import TesselUI.Composite 1.0

Item {
    width: 320
    height: 100
    property var accepted: []
    property alias currentFile: picker.currentFile

    FilePicker {
        id: picker
        objectName: "picker"
        x: 10
        y: 10
        width: 300
        files: ["/data/Logo.PNG", "/data/my file.png"]
        formattedNameFilters: [["Images", "png", "jpg"]]
        onFileAccepted: accepted = accepted.concat([file])
    }
}
