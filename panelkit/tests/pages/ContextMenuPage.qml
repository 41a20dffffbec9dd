import QtQuick 2.9
import TesselUI 2.1

Item {
    width: 300
    height: 120

    TextField {
        objectName: "empty"
        x: 10
        y: 10
        width: 200
        readOnly: true
    }
    TextField {
        objectName: "filled"
        x: 10
        y: 60
        width: 200
        text: "hello"
    }
}
